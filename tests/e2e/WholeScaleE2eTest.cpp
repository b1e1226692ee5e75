// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "Canvas.h"
#include "Desktop.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "Region.h"
#include "WaitUntil.h"
#include "WindowPlacement.h"

namespace tavorin::e2e {
namespace {

constexpr int kScale = 2;

// A grab of the panel shown at kScale: every kScale x kScale block one colour, and then the
// panel at 1:1 (one pixel per block); empty when some block is not one colour.
std::vector<std::uint32_t> OnePixelPerBlock(const std::vector<std::uint32_t>& grab) {
  constexpr int width = kPanelWidth * kScale;
  if (grab.size() != static_cast<std::size_t>(width * kPanelHeight * kScale)) return {};
  std::vector<std::uint32_t> panel;
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x) {
      const std::uint32_t colour = grab[(y * kScale) * width + x * kScale];
      for (int dy = 0; dy < kScale; ++dy)
        for (int dx = 0; dx < kScale; ++dx)
          if (grab[(y * kScale + dy) * width + x * kScale + dx] != colour) return {};
      panel.push_back(colour);
    }
  return panel;
}

class WholeScaleE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  }

  void Start(const char* scaleFactor) {
    std::ofstream(WinIni()) << "[tavorin]\nSX=101\nSY=80\n";
    gadget.emplace(config.Path(), std::vector<std::pair<std::string, std::string>>{
                                      {"QT_SCALE_FACTOR", scaleFactor}});
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
    client = desktop.Geometry(window);
  }

  std::vector<std::uint32_t> ShownPanel() {
    return OnePixelPerBlock(
        desktop.Grab(client.x, client.y, kPanelWidth * kScale, kPanelHeight * kScale));
  }

  std::string WinIni() const { return config.Path() + "/win.ini"; }

  // The frame's outer top-left corner in screen pixels, where win.ini places the window.
  Corner OuterCorner() {
    client = desktop.Geometry(window);
    return desktop.OuterCorner(window);
  }

  // Close from the menu by its access letter; what it wrote to win.ini.
  std::string CloseFromMenu() {
    EXPECT_TRUE(desktop.WaitUntilActive(window, 5000));
    desktop.Click(client.x + 20 * kScale, client.y + 20 * kScale, 3);
    EXPECT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
    desktop.TypeKey("c");
    EXPECT_EQ(gadget->WaitForExit(5000), 0);
    std::stringstream written;
    written << std::ifstream(WinIni()).rdbuf();
    return written.str();
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
  ClientGeometry client;
};

TEST_F(WholeScaleE2e, AtTwoThePanelIsDrawnInSquareBlocksAndPressesLandOnWhatTheyShow) {
  Start("2");
  ASSERT_EQ(client.width, kPanelWidth * kScale);
  ASSERT_EQ(client.height, kPanelHeight * kScale);
  // SX and SY are screen pixels at any scale; 101 is not a multiple of 2, so the window sits
  // at the nearest place to its left.
  EXPECT_EQ(OuterCorner(), (Corner{100, 80}));

  std::vector<std::uint32_t> shown;
  EXPECT_TRUE(WaitUntil(
      [&] {
        shown = ShownPanel();
        return !shown.empty() && MismatchesOutsideDigitCells(shown, InitialPanel()) == 0;
      },
      10000, 20))
      << (shown.empty() ? "some 2x2 block is not one colour"
                        : "the panel differs from the 1x panel scaled up");

  // The RACING face at (193, 118) on the panel, pressed at device pixel (386, 236).
  const Rect bar = RegionRect(Region::RacingBar);
  const int barAt = (bar.top + 1) * kPanelWidth + (bar.left + bar.right) / 2;
  desktop.Click(client.x + 193 * kScale, client.y + 118 * kScale, 1);
  EXPECT_TRUE(WaitUntil(
      [&] {
        shown = ShownPanel();
        return !shown.empty() && shown[barAt] == 0xFF0000u;
      },
      10000, 20))
      << "the RACING bar did not turn red";

  // The window has not moved, so win.ini keeps its place exactly.
  const std::string written = CloseFromMenu();
  EXPECT_NE(written.find("SX=101\nSY=80\n"), std::string::npos) << written;
}

TEST_F(WholeScaleE2e, AtTwoCloseStoresWhereAMovedWindowIsOnTheScreen) {
  Start("2");
  // A move this soon after showing would be the window system still placing the window.
  std::this_thread::sleep_for(std::chrono::milliseconds(WindowPlacement::kSettleMs + 500));
  const std::string move =
      "xdotool windowmove " + std::to_string(window) + " 300 200 >/dev/null 2>&1";
  ASSERT_EQ(std::system(move.c_str()), 0);
  Corner corner;
  ASSERT_TRUE(WaitUntil(
      [&] {
        corner = OuterCorner();
        return corner != Corner{100, 80};
      },
      10000, 20))
      << "the window did not move";
  const std::string written = CloseFromMenu();
  // A place between two scaled pixels is stored to within one.
  const std::size_t at = written.find("SX=");
  ASSERT_NE(at, std::string::npos) << written;
  long sx = -1, sy = -1;
  std::sscanf(written.c_str() + at, "SX=%ld\nSY=%ld", &sx, &sy);
  EXPECT_LE(std::labs(sx - corner.x), kScale - 1) << written;
  EXPECT_LE(std::labs(sy - corner.y), kScale - 1) << written;
}

TEST_F(WholeScaleE2e, AFractionalScaleIsRoundedToAWholeMultiple) {
  Start("1.5");
  EXPECT_EQ(client.width, kPanelWidth * kScale);
  EXPECT_EQ(client.height, kPanelHeight * kScale);
  EXPECT_TRUE(WaitUntil([&] { return !ShownPanel().empty(); }, 10000, 20))
      << "some 2x2 block is not one colour";
}

}  // namespace
}  // namespace tavorin::e2e
