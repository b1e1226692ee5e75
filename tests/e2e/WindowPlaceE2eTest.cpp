// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"
#include "WindowPlacement.h"

namespace tavorin::e2e {
namespace {

// Where win.ini puts the window on the test desktop's one 1280x1024 screen, and what Close
// stores after a move, whatever window manager runs.
class WindowPlaceE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  }

  std::string WinIni() const { return config.Path() + "/win.ini"; }

  void Start() {
    gadget.reset();
    gadget.emplace(config.Path());
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
    ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
  }

  // The frame's outer rectangle: left, top, right and bottom edges (exclusive).
  Rect Frame() {
    const ClientGeometry client = desktop.Geometry(window);
    const std::vector<long> extents = desktop.Cardinals(window, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return {client.x, client.y, client.x + client.width,
                                     client.y + client.height};
    return {client.x - static_cast<int>(extents[0]), client.y - static_cast<int>(extents[2]),
            client.x + client.width + static_cast<int>(extents[1]),
            client.y + client.height + static_cast<int>(extents[3])};
  }

  // Close from the menu, opened by its key (the window may be anywhere); what win.ini holds then.
  std::string CloseFromMenu() {
    desktop.TypeKey("Menu");
    EXPECT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu from the menu key";
    desktop.TypeKey("c");
    EXPECT_EQ(gadget->WaitForExit(10000), 0);
    return ReadBytes(WinIni());
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

TEST_F(WindowPlaceE2e, AMovedWindowIsStoredAtCloseAndTheNextStartShowsItThere) {
  WriteBytes(WinIni(), "[tavorin]\nSX=100\nSY=60\n");
  Start();
  ASSERT_EQ(desktop.OuterCorner(window), (Corner{100, 60}));
  // A move this soon after showing would be the window system still placing the window.
  std::this_thread::sleep_for(std::chrono::milliseconds(WindowPlacement::kSettleMs + 500));
  const std::string move =
      "xdotool windowmove " + std::to_string(window) + " 300 200 >/dev/null 2>&1";
  ASSERT_EQ(std::system(move.c_str()), 0);
  Corner moved;
  ASSERT_TRUE(WaitUntil(
      [&] {
        moved = desktop.OuterCorner(window);
        return moved != Corner{100, 60};
      },
      10000, 20))
      << "the window did not move";
  const std::string written = CloseFromMenu();
  long sx = -1, sy = -1;
  const std::size_t at = written.find("SX=");
  ASSERT_NE(at, std::string::npos) << written;
  std::sscanf(written.c_str() + at, "SX=%ld\nSY=%ld", &sx, &sy);
  EXPECT_EQ(sx, moved.x) << written;
  EXPECT_EQ(sy, moved.y) << written;

  Start();
  EXPECT_EQ(desktop.OuterCorner(window), moved);
}

TEST_F(WindowPlaceE2e, AWindowOffEveryMonitorIsShownWholeNearestItAndCloseKeepsItsPlace) {
  const struct {
    const char* place;
    bool right;
    bool below;
  } cases[] = {
      {"SX=5000\nSY=3000\n", true, true},
      {"SX=2147483647\nSY=-2147483648\n", true, false},
      {"SX=-40000\nSY=32768\n", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    WriteBytes(WinIni(), std::string("[tavorin]\n") + c.place);
    Start();
    Rect frame;
    // Whole on the screen, at the edges nearest the place asked for.
    EXPECT_TRUE(WaitUntil(
        [&] {
          frame = Frame();
          return frame.left >= 0 && frame.top >= 0 && frame.right <= 1280 &&
                 frame.bottom <= 1024 && (frame.right == 1280) == c.right &&
                 (frame.left == 0) == !c.right && (frame.bottom == 1024) == c.below &&
                 (frame.top == 0) == !c.below;
        },
        5000, 20))
        << "frame at " << frame.left << "," << frame.top << " to " << frame.right << ","
        << frame.bottom;
    EXPECT_EQ(CloseFromMenu().substr(0, 10 + std::strlen(c.place)),
              std::string("[tavorin]\n") + c.place);
  }
}

}  // namespace
}  // namespace tavorin::e2e
