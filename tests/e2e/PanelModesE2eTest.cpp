// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The mode buttons on the real program: xdotool clicks on the window, screen grabs read back in
// the panel's own terms and compared with what the core paints for the same presses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "PanelHarness.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "ProgramOnDesktop.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

bool DigitsMatch(const PanelReading& r, const std::string& pattern) {
  return std::regex_match(r.digits, std::regex(pattern));
}

// The clock's digits for the local time now, as the panel reading writes them.
std::string ClockDigitsNow(const char* singleDigitAndBigColon) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%s Y%02d (Y:|_) Y%02d", singleDigitAndBigColon, local.tm_hour,
                local.tm_min);
  return text;
}

// Seconds left in a countdown reading such as "Y4 Y: Y57 Y: Y12".
int SecondsShown(const PanelReading& r) {
  int minutes = 0, seconds = 0;
  return std::sscanf(r.digits.c_str(), "Y%1d Y: Y%2d", &minutes, &seconds) == 2
             ? minutes * 60 + seconds
             : -1;
}

class PanelModesE2e : public ProgramOnDesktop {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "xdotool is missing";
    ProgramOnDesktop::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The reference starts like the program: start-up panel, then the clock's first tick.
    reference.Tick();
  }

  std::vector<std::uint32_t> Grab() {
    const ClientGeometry g = desktop.Geometry(window);
    return desktop.Grab(g.x, g.y, kPanelWidth, kPanelHeight);
  }

  PanelReading Read() { return ReadPanel(CanvasFromGrab(Grab())); }

  // Reads the screen until `done` holds or five seconds pass; the last reading either way.
  PanelReading ReadUntil(const std::function<bool(const PanelReading&)>& done) {
    PanelReading r;
    WaitUntil(
        [&] {
          r = Read();
          return done(r);
        },
        5000, 50);
    return r;
  }

  // A click with the mouse button given (1 left, 3 right) at the centre of a face, by xdotool.
  void Click(Button face, int mouseButton = 1) {
    const ClientGeometry g = desktop.Geometry(window);
    const Point p = FaceCentre(face);
    const std::string command = "xdotool mousemove --sync " + std::to_string(g.x + p.x) + " " +
                                std::to_string(g.y + p.y) + " click " + std::to_string(mouseButton);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // The panel the program should show: with no win.ini, countdown start 300 and both sounds off.
  PanelHarness reference;
};

TEST_F(PanelModesE2e, ButtonsChangeTheScreenAsTheCorePaintsIt) {
  PanelReading r =
      ReadUntil([](const PanelReading& r) { return DigitsMatch(r, ClockDigitsNow(". .")); });
  EXPECT_TRUE(DigitsMatch(r, ClockDigitsNow(". ."))) << r.digits;
  EXPECT_EQ(r.bar, "NORMAL");

  // RACING: the countdown of 300 runs.
  Click(Button::Racing);
  reference.Press(Button::Racing);
  reference.Tick();
  r = ReadUntil([](const PanelReading& r) {
    return r.bar == "RACING" && DigitsMatch(r, R"(Y[45] Y: Y\d\d Y: Y\d\d)");
  });
  EXPECT_TRUE(Matches(
      r, {.bar = "RACING", .look = "yellow", .internalBox = "inter-y", .externalBox = "blank"}))
      << ::testing::PrintToString(r);
  EXPECT_EQ(MismatchesOutsideDigitCells(Grab(), reference.panelCanvas), 0);
  const int firstShown = SecondsShown(r);
  const int laterShown = SecondsShown(ReadUntil([firstShown](const PanelReading& r) {
    const int shown = SecondsShown(r);
    return shown >= 0 && shown < firstShown;
  }));
  EXPECT_GE(firstShown, 290);
  EXPECT_LT(laterShown, firstShown) << "the countdown does not count";
  EXPECT_GT(laterShown, 0);

  // SLOW: the countdown's look is undone and the panel freezes.
  Click(Button::Slow);
  reference.Press(Button::Slow);
  const PanelReading slowLook = {
      .bar = "SLOW", .look = "yellow", .internalBox = "blank", .externalBox = "blank"};
  const char* slowDigits = R"(_ _ _ _ Y\d\d)";
  r = ReadUntil(
      [&](const PanelReading& r) { return Matches(r, slowLook) && DigitsMatch(r, slowDigits); });
  EXPECT_TRUE(Matches(r, slowLook)) << ::testing::PrintToString(r);
  EXPECT_TRUE(DigitsMatch(r, slowDigits)) << r.digits;
  const std::vector<std::uint32_t> frozen = Grab();
  // A countdown still running would tick ten times in 100 ms; the program's answers to two pings
  // sent after that show that its event loop has run past those ticks and what they painted.
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(desktop.Ping(window, 10000) && desktop.Ping(window, 10000))
      << "the program does not answer";
  EXPECT_TRUE(Grab() == frozen) << "the panel changed in SLOW";
  EXPECT_EQ(MismatchesOutsideDigitCells(frozen, reference.panelCanvas), 0);

  // STOP: yellow zeros at the next tick; nothing on the panel depends on the time any more.
  Click(Button::Stop);
  reference.Press(Button::Stop);
  reference.Tick();
  r = ReadUntil([](const PanelReading& r) { return r.digits == "Y0 Y: Y00 Y: Y00"; });
  EXPECT_TRUE(Matches(r, {.bar = "STOP",
                          .look = "yellow",
                          .internalBox = "blank",
                          .externalBox = "exter-r",
                          .digits = "Y0 Y: Y00 Y: Y00"}))
      << ::testing::PrintToString(r);
  const std::vector<std::uint32_t> stopped = Grab();
  int different = 0;
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x)
      different += stopped[static_cast<std::size_t>(y * kPanelWidth + x)] !=
                   (reference.panelCanvas.Pixel(x, y) & 0xFFFFFFu);
  EXPECT_EQ(different, 0) << "pixels differing from the core's stop display";

  // NORMAL: the clock again, over a blanked single digit and big colon.
  Click(Button::Normal);
  reference.Press(Button::Normal);
  reference.Tick();
  r = ReadUntil([](const PanelReading& r) { return DigitsMatch(r, ClockDigitsNow("_ _")); });
  EXPECT_TRUE(DigitsMatch(r, ClockDigitsNow("_ _"))) << r.digits;
  EXPECT_TRUE(Matches(
      r, {.bar = "NORMAL", .look = "yellow", .internalBox = "blank", .externalBox = "exter-r"}))
      << ::testing::PrintToString(r);
  EXPECT_EQ(MismatchesOutsideDigitCells(Grab(), reference.panelCanvas), 0);
}

// Every mouse button presses a face; the right button's release also opens the popup menu.
TEST_F(PanelModesE2e, RightButtonPressesAFaceToo) {
  Click(Button::Stop, 3);
  // The release opened the menu over the panel: close it before reading the screen.
  ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
  desktop.TypeKey("Escape");
  ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000, false)) << "the menu stayed open";
  // Where the menu stood, the panel shows again once the program has repainted it.
  const PanelReading r = ReadUntil(
      [](const PanelReading& r) { return r.bar == "STOP" && r.digits == "Y0 Y: Y00 Y: Y00"; });
  EXPECT_EQ(r.bar, "STOP");
  EXPECT_EQ(r.digits, "Y0 Y: Y00 Y: Y00");
}

}  // namespace
}  // namespace tavorin::e2e
