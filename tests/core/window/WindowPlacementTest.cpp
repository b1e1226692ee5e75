// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <vector>

namespace tavorin {

std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

namespace {

constexpr Size kClient{288, 132};
const std::vector<Rect> kOneScreen{{0, 0, 1280, 1024}};
const std::vector<Rect> kLaptop{{0, 0, 1280, 800}};
// A laptop's screen and, to its right, a taller monitor.
const std::vector<Rect> kSideBySide{{0, 0, 1280, 1024}, {1280, 0, 3200, 1080}};
// Two monitors with a gap between them that no monitor shows.
const std::vector<Rect> kGap{{0, 0, 1280, 1024}, {1920, 0, 3840, 1080}};

TEST(WindowPlacement, PutsTheWindowWhereWinIniSaysUnlessNoMonitorWouldShowAnyOfIt) {
  const struct {
    const char* what;
    Point stored;
    int scale;
    std::vector<Rect> monitors;
    Point put;
  } cases[] = {
      {"on the screen", {100, 60}, 1, kOneScreen, {100, 60}},
      {"partly off the left", {-40, 300}, 1, kOneScreen, {-40, 300}},
      {"a corner of 10 x 4 showing", {1270, 1020}, 1, kOneScreen, {1270, 1020}},
      {"one pixel showing above", {0, -131}, 1, kOneScreen, {0, -131}},
      {"just beyond the top", {0, -132}, 1, kOneScreen, {0, 0}},
      {"an unplugged monitor's place", {5000, 3000}, 1, kLaptop, {992, 668}},
      {"far up and left", {-500, -400}, 1, kLaptop, {0, 0}},
      {"beyond the right monitor", {3500, 100}, 1, kSideBySide, {2912, 100}},
      {"below both, nearer the taller", {1000, 1100}, 1, kSideBySide, {1280, 948}},
      {"in the gap, nearer the left", {1400, 100}, 1, kGap, {992, 100}},
      {"in the gap, nearer the right", {1600, 100}, 1, kGap, {1920, 100}},
      {"a monitor smaller than the window", {500, 500}, 1, {{0, 0, 200, 100}}, {0, 0}},
      // At scale 2 win.ini's screen pixels come as near as window pixels let, to the left.
      {"scale 2, odd place", {101, 81}, 2, {{0, 0, 640, 512}}, {50, 40}},
      {"scale 2, just off the left", {-1, -1}, 2, {{0, 0, 640, 512}}, {-1, -1}},
      {"scale 2, far off", {5000, 3000}, 2, {{0, 0, 640, 400}}, {352, 268}},
      // Past what X keeps in 16 bits, a place would wrap round to the other side.
      {"no monitor known, farthest", {INT_MAX, INT_MIN}, 1, {}, {30000, -30000}},
      {"no monitor known, beyond 16 bits", {-40000, 32768}, 1, {}, {-30000, 30000}},
      {"no monitor known, scale 2", {INT_MAX, -30001}, 2, {}, {15000, -15000}},
      {"farthest, with a monitor", {INT_MAX, INT_MIN}, 1, kOneScreen, {992, 0}},
  };
  for (const auto& c : cases) {
    const WindowPlacement placement(c.stored, c.scale, c.monitors, kClient);
    EXPECT_EQ(placement.Put(), c.put) << c.what;
    // Not moved, Close writes back what win.ini held.
    EXPECT_EQ(placement.ToStore(placement.Put(), placement.Put()), c.stored) << c.what;
  }
}

TEST(WindowPlacement, ABroughtWindowIsKeptWholeOnceItsFrameIsKnownAndOnlyIt) {
  constexpr Size kFramed{294, 158};
  const struct {
    const char* what;
    Point stored;
    std::optional<Point> whole;
  } cases[] = {
      {"brought to the bottom right", {5000, 3000}, Point{986, 642}},
      {"brought to the top left", {-500, -400}, std::nullopt},
      {"partly off, left as it is", {-40, 700}, std::nullopt},
  };
  for (const auto& c : cases) {
    const WindowPlacement placement(c.stored, 1, kLaptop, kClient);
    EXPECT_EQ(placement.KeepWhole(placement.Put(), kFramed), c.whole) << c.what;
  }
}

TEST(WindowPlacement, CloseStoresAMoveOfTheUserButNotAPlaceTheWindowSystemChose) {
  // Where the client area stands in a frame of a 1-pixel border and a 23-pixel title bar.
  constexpr Point kInFrame{1, 24};
  // Each step: the window's frame moved to `frame` (shown for `shownForMs`, or not yet), then
  // Close with the window there.
  struct Step {
    Point frame;
    std::optional<std::int64_t> shownForMs;
    Point stored;
  };
  const struct {
    const char* what;
    Point stored;
    int scale;
    std::vector<Step> steps;
  } cases[] = {
      {"framed where it was put", {100, 60}, 1, {{{100, 60}, std::nullopt, {100, 60}}}},
      {"moved by the user", {100, 60}, 1, {{{300, 200}, 5000, {300, 200}}}},
      {"moved at scale 2", {101, 81}, 2, {{{300, 200}, 5000, {600, 400}}}},
      {"kept on the screen by the window manager before showing",
       {-40, 100},
       1,
       {{{0, 100}, std::nullopt, {-40, 100}}}},
      {"centred by a compositor as it showed",
       {300, 200},
       1,
       {{{496, 446}, 40, {300, 200}}, {{496, 446}, 60000, {300, 200}}}},
      {"a move just after the window system settled",
       {300, 200},
       1,
       {{{496, 446}, 40, {300, 200}},
        {{10, 20}, WindowPlacement::kSettleMs, {10, 20}},
        {{496, 446}, 90000, {300, 200}}}},
      {"brought onto the screen, then moved",
       {5000, 3000},
       1,
       {{{986, 866}, 100, {5000, 3000}}, {{900, 600}, 3000, {900, 600}}}},
  };
  for (const auto& c : cases) {
    WindowPlacement placement(c.stored, c.scale, kOneScreen, kClient);
    for (const Step& step : c.steps) {
      const Point client{step.frame.x + kInFrame.x, step.frame.y + kInFrame.y};
      placement.Moved(client, step.shownForMs);
      EXPECT_EQ(placement.ToStore(client, step.frame), step.stored) << c.what;
    }
  }
}

}  // namespace
}  // namespace tavorin
