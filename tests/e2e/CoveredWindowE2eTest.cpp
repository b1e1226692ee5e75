// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// A window covered while its panel changes shows the change once uncovered: what the program
// painted under the cover reaches the screen from the window's own backing store.
#include <gtest/gtest.h>
// After gtest: Xlib defines None, a name gtest uses.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "PanelHarness.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kCoverColour = 0xFF00FF;

// A plain window of the test's own over a rectangle of the screen, above every managed window,
// for as long as it lives.
class Cover {
 public:
  Cover(int x, int y, int width, int height) : display_(XOpenDisplay(nullptr)) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = kCoverColour;
    window_ =
        XCreateWindow(display_, DefaultRootWindow(display_), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display_, window_);
    XSync(display_, False);
  }
  ~Cover() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  Cover(const Cover&) = delete;
  Cover& operator=(const Cover&) = delete;

 private:
  Display* display_;
  Window window_ = 0;
};

TEST(CoveredWindowE2e, ACountdownThatEndsUnderACoverShowsItsEndWhenUncovered) {
  Desktop desktop;
  if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  TempFolder config;
  std::ofstream(config.Path() + "/win.ini") << "[tavorin]\nSX=40\nSY=40\nCOUNTDOWN=4\n";
  GadgetProcess gadget(config.Path());
  const auto window = desktop.FindClientOf(gadget.Pid(), 10000);
  ASSERT_TRUE(window) << "the program's window never appeared";
  const ClientGeometry g = desktop.Geometry(*window);
  const auto onScreen = [&] {
    return ReadPanel(CanvasFromGrab(desktop.Grab(g.x, g.y, kPanelWidth, kPanelHeight)));
  };
  // The panel is painted before it is pressed: the first tick has drawn the clock.
  ASSERT_TRUE(WaitUntil([&] { return onScreen().bar == "NORMAL"; }, 10000, 50));

  const Point racing = FaceCentre(Button::Racing);
  desktop.Click(g.x + racing.x, g.y + racing.y, 1);
  PanelReading counting;
  ASSERT_TRUE(WaitUntil(
      [&] {
        counting = onScreen();
        return counting.bar == "RACING" && counting.digits.starts_with("R0 R: R0") &&
               counting.digits != "R0 R: R00 R: R00";
      },
      3000, 10))
      << "the countdown never showed running: " << counting.digits;
  {
    const Cover cover(g.x, g.y, kPanelWidth, kPanelHeight);
    EXPECT_EQ(desktop.Grab(g.x + 10, g.y + 10, 1, 1).at(0), kCoverColour) << "not covered";
    // The countdown ends under the cover: red zeros, and nothing painted after them.
    std::this_thread::sleep_for(5s);
  }
  PanelReading uncovered;
  WaitUntil(
      [&] {
        uncovered = onScreen();
        return uncovered.digits == "R0 R: R00 R: R00";
      },
      3000, 50);
  EXPECT_TRUE(Matches(uncovered, {.bar = "RACING", .look = "red", .digits = "R0 R: R00 R: R00"}))
      << ::testing::PrintToString(uncovered);
}

}  // namespace
}  // namespace tavorin::e2e
