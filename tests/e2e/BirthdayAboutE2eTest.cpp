// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Desktop.h"
#include "FrameMoves.h"
#include "GadgetProcess.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

constexpr int kSeeMs = 10000;
const char kGreeting[] = "오늘은 DORVAL(tavorin)의 생일!!!";
const char kPlainCaption[] = "ZOTA 시계";

// The real program with its own win.ini, its clock (and only its clock) set by libfaketime.
class BirthdayAboutE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  }

  // Starts the program believing it is `fakeNow` ("2027-04-22 10:00:00"), its clock running on
  // from there; the timers it waits on keep the real monotonic clock.
  void StartAt(const char* fakeNow) {
    ASSERT_TRUE(std::filesystem::exists(TAVORIN_FAKETIME_LIB))
        << "libfaketime missing: scripts/install-deps.sh test";
    std::string sanitizer = "verify_asan_link_order=0";  // the preload comes before libasan
    if (const char* given = std::getenv("ASAN_OPTIONS")) sanitizer = given + (":" + sanitizer);
    gadget.emplace(config.Path(), std::vector<std::pair<std::string, std::string>>{
                                      {"LD_PRELOAD", TAVORIN_FAKETIME_LIB},
                                      {"FAKETIME", std::string("@") + fakeNow},
                                      {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                      {"ASAN_OPTIONS", sanitizer}});
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
  }

  bool Shows(int width, const char* caption) {
    const ClientGeometry client = desktop.Geometry(window);
    return client.width == width && client.height == kPanelHeight &&
           desktop.Utf8Property(window, "_NET_WM_NAME") == caption;
  }

  // The least and greatest client width the window lets the window manager give it
  // (WM_NORMAL_HINTS: flags, x, y, width, height, min width, min height, max width, ...).
  std::pair<long, long> WidthLimits() {
    const std::vector<long> hints = desktop.Cardinals(window, "WM_NORMAL_HINTS");
    if (hints.size() < 9) return {-1, -1};
    return {hints[5], hints[7]};
  }

  std::vector<std::uint32_t> PictureOnScreen() {
    const ClientGeometry client = desktop.Geometry(window);
    return desktop.Grab(client.x + kPanelWidth, client.y, kPictureWidth, kPictureHeight);
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

TEST_F(BirthdayAboutE2e, StartedOnTheBirthdayTheWiderWindowGreetsAndThePictureMoves) {
  StartAt("2027-04-22 10:00:00");
  ASSERT_TRUE(WaitUntil([&] { return Shows(380, kGreeting); }, kSeeMs, 20))
      << "client " << desktop.Geometry(window).width << "x" << desktop.Geometry(window).height
      << ", caption " << desktop.Utf8Property(window, "_NET_WM_NAME");
  // A frame every 30 ms: the picture soon differs from what it showed a moment ago.
  std::vector<std::uint32_t> first;
  ASSERT_TRUE(WaitUntil(
      [&] {
        first = PictureOnScreen();
        return first != std::vector<std::uint32_t>(first.size(), first[0]);
      },
      kSeeMs, 20))
      << "no picture beside the panel";
  EXPECT_TRUE(WaitUntil([&] { return PictureOnScreen() != first; }, kSeeMs, 5))
      << "the picture never changed";
}

// Whether the window manager's frame window is the frame the user sees, so that its moves are
// the window's. mutter's carries invisible borders, for resizing, that grow while a new width is
// asked for and shrink again: the frame window moves although what the user sees stays put.
bool FrameWindowIsWhatTheUserSees() {
  const char* wm = std::getenv("TAVORIN_TEST_WM");
  return wm == nullptr || std::string(wm) != "mutter";
}

// How many starts the test below makes: a few in every test run, more through
// TAVORIN_BIRTHDAY_STARTS.
int BirthdayStarts() {
  const char* asked = std::getenv("TAVORIN_BIRTHDAY_STARTS");
  return asked != nullptr ? std::atoi(asked) : 4;
}

TEST_F(BirthdayAboutE2e, StartedOnTheBirthdayTheFrameStaysWhereWinIniPutsItAndCloseKeepsThePlace) {
  const std::string winIni = config.Path() + "/win.ini";
  const int starts = BirthdayStarts();
  for (int start = 0; start < starts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    WriteBytes(winIni, "[tavorin]\nSX=100\nSY=100\n");
    FrameMoves moves;
    StartAt("2027-04-22 10:00:00");
    ASSERT_TRUE(WaitUntil([&] { return Shows(380, kGreeting); }, kSeeMs, 20))
        << "the birthday never began";
    // Looked at for a while after the widening: the window manager may still be at work.
    for (int look = 0; look < 10; ++look) {
      const Corner corner = desktop.OuterCorner(window);
      ASSERT_EQ(corner, (Corner{100, 100})) << "frame at " << corner.x << "," << corner.y;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Not even for a moment somewhere else: shown there, and there it stayed through the widening.
    if (FrameWindowIsWhatTheUserSees()) {
      const std::vector<Corner> places = moves.Of(window);
      ASSERT_FALSE(places.empty()) << "the frame was never seen shown";
      for (const Corner& place : places)
        EXPECT_EQ(place, (Corner{100, 100})) << "the frame went to " << place.x << "," << place.y;
    }
    ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
    const ClientGeometry client = desktop.Geometry(window);
    desktop.Click(client.x + 20, client.y + 20, 3);
    ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
    desktop.TypeKey("c");
    ASSERT_EQ(gadget->WaitForExit(10000), 0);
    const std::string written = ReadBytes(winIni);
    EXPECT_NE(written.find("\nSX=100\nSY=100\n"), std::string::npos) << written;
  }
}

TEST_F(BirthdayAboutE2e, AtMidnightAfterTheBirthdayTheWindowIsPlainAgainWhereItWas) {
  FrameMoves moves;
  StartAt("2027-04-22 23:59:54");
  ASSERT_TRUE(WaitUntil([&] { return Shows(380, kGreeting); }, kSeeMs, 20))
      << "the birthday never began";
  // Wider, and fixed again at that width: the window manager offers no resizing.
  EXPECT_TRUE(WaitUntil([&] { return WidthLimits() == std::pair<long, long>(380, 380); }, kSeeMs,
                        20))
      << "width between " << WidthLimits().first << " and " << WidthLimits().second;
  EXPECT_TRUE(WaitUntil([&] { return Shows(288, kPlainCaption); }, 15000, 20))
      << "client " << desktop.Geometry(window).width << ", caption "
      << desktop.Utf8Property(window, "_NET_WM_NAME");
  EXPECT_TRUE(WaitUntil([&] { return WidthLimits() == std::pair<long, long>(288, 288); }, kSeeMs,
                        20))
      << "width between " << WidthLimits().first << " and " << WidthLimits().second;
  if (!FrameWindowIsWhatTheUserSees()) {
    EXPECT_EQ(desktop.OuterCorner(window), (Corner{250, 180}));
    return;
  }
  const std::vector<Corner> places = moves.Of(window);
  ASSERT_FALSE(places.empty()) << "the frame was never seen shown";
  for (const Corner& place : places)
    EXPECT_EQ(place, places.front()) << "the frame went to " << place.x << "," << place.y;
}

TEST_F(BirthdayAboutE2e, AboutOpensByItsAccessLetterAndClosesWithReturn) {
  StartAt("2027-06-01 10:00:00");
  ASSERT_TRUE(WaitUntil(
      [&] {
        const ClientGeometry client = desktop.Geometry(window);
        return MismatchesOutsideDigitCells(
                   desktop.Grab(client.x, client.y, kPanelWidth, kPanelHeight), InitialPanel()) ==
               0;
      },
      kSeeMs, 20))
      << "panel not painted";
  ASSERT_TRUE(desktop.WaitUntilActive(window, 5000)) << "the window never got the keyboard";
  const ClientGeometry client = desktop.Geometry(window);
  desktop.Click(client.x + 20, client.y + 20, 3);
  ASSERT_TRUE(desktop.WaitForPopupOf(gadget->Pid(), 10000)) << "no menu after the right-click";
  desktop.TypeKey("a");

  const auto about = desktop.FindClientOf(gadget->Pid(), 10000, "About");
  ASSERT_TRUE(about) << "no About box after the menu's A";
  const ClientGeometry box = desktop.Geometry(*about);
  EXPECT_EQ(box.width, 297);
  EXPECT_EQ(box.height, 197);
  ASSERT_TRUE(desktop.WaitUntilActive(*about, 5000)) << "the About box never got the keyboard";
  desktop.TypeKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !desktop.IsMapped(*about); }, kSeeMs, 20))
      << "Return left the About box open";
  EXPECT_TRUE(desktop.IsMapped(window));
}

}  // namespace
}  // namespace tavorin::e2e
