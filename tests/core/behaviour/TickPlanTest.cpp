// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "PanelCorePeer.h"
#include "PanelHarness.h"

namespace tavorin {
namespace {

// Something that happens to both panels at a moment of the simulated steady time:
//   "set YYYY-MM-DD HH:MM:SS.mmm"  the system clock is set (the first one starts the day);
//   "STOP", "SLOW", "NORMAL", "RACING", "press X,Y"  a press;
//   "start N"  the Setup dialog closes with countdown start N.
struct Happening {
  int atMs;
  std::string action;
};

// The wall clock of a simulated run: steady time plus whatever the last setting of the clock
// made of it.
class WallClock {
 public:
  LocalDateTime At(int steadyMs) const { return Later(origin_, steadyMs + offsetMs_); }
  void Set(int steadyMs, const LocalDateTime& to) {
    offsetMs_ = MsSinceEpoch(to) - MsSinceEpoch(origin_) - steadyMs;
  }

 private:
  LocalDateTime origin_{2026, 12, 17, 0, 0, 0, 0};
  std::int64_t offsetMs_ = 0;
};

// A panel core with both sound switches on, ticked either on every 10 ms tick (the reference) or
// only on the ticks its own plan asks for. The 10 ms ticks fall at steady times `phase` + 10 k;
// a planned tick falls on the first of them at or after the instant the plan names, the way a
// program woken at that instant would see the same wall clock as the next 10 ms tick.
class PanelRun {
 public:
  explicit PanelRun(bool planned) : planned_(planned) {
    rig_.fields.SystemSoundOn = rig_.fields.AlertSoundOn = true;
    rig_.fields.CountdownStart = 300;
  }

  void Happen(int now, std::string_view action) {
    int x = 0, y = 0;
    if (action.starts_with("set ")) {
      // The system clock was set: the program is woken at once.
      dueAt_ = now;
      return;
    }
    if (action.starts_with("start ")) {
      rig_.fields.CountdownStart = std::stoi(std::string(action.substr(6)));
    } else if (action.starts_with("press ") &&
               std::sscanf(std::string(action.substr(6)).c_str(), "%d,%d", &x, &y) == 2) {
      rig_.core.Press(x, y);
    } else {
      const Button button = action == "STOP"     ? Button::Stop
                            : action == "SLOW"   ? Button::Slow
                            : action == "NORMAL" ? Button::Normal
                            : action == "RACING" ? Button::Racing
                                                 : throw std::invalid_argument(std::string(action));
      const Point face = FaceCentre(button);
      rig_.core.Press(face.x, face.y);
    }
    // Presses and dialogs are events: the program re-arms its timer after each.
    dueAt_ = std::min(dueAt_, PlannedAt());
  }

  // A tick can come at `now` (a 10 ms tick, or any millisecond for a timer that wakes on the
  // plan's own instant): the reference ticks, a planned run only once its instant has come.
  // Returns whether this run ticked.
  bool MaybeTick(int now, const WallClock& wall) {
    if (planned_ && now < dueAt_) return false;
    rig_.core.Tick(wall.At(now));
    lastSampleAt_ = now;
    ++ticks_;
    dueAt_ = PlannedAt();
    return true;
  }

  const PanelRig& Rig() const { return rig_; }
  PanelRig& Rig() { return rig_; }
  int Ticks() const { return ticks_; }

 private:
  int PlannedAt() const { return lastSampleAt_ + rig_.core.NextTick().afterMs; }

  bool planned_;
  PanelRig rig_;
  int lastSampleAt_ = 0;
  int dueAt_ = 0;
  int ticks_ = 0;
};

std::string Describe(const LocalDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u", t.year, t.month, t.day,
                t.hour, t.minute, t.second, t.msec);
  return text;
}

bool SamePixels(const Canvas& a, const Canvas& b) {
  return std::memcmp(a.Bits(), b.Bits(),
                     sizeof(Rgb) * static_cast<std::size_t>(a.Width()) *
                         static_cast<std::size_t>(a.Height())) == 0;
}

// Compares what the two panels show, have played, have done to the window and remember. A canvas
// that recorded no change since the last comparison still holds the pixels that compared equal
// then, so its pixels are compared only when it has changed.
void ExpectSame(PanelRun& reference, PanelRun& planned, const std::string& when) {
  PanelRig& r = reference.Rig();
  PanelRig& p = planned.Rig();
  for (auto [a, b] :
       {std::pair{&r.panelCanvas, &p.panelCanvas}, std::pair{&r.pictureCanvas, &p.pictureCanvas}}) {
    if (!a->Damage().empty() || !b->Damage().empty()) {
      ASSERT_TRUE(SamePixels(*a, *b)) << "the pictures differ at " << when;
    }
    a->ClearDamage();
    b->ClearDamage();
  }
  ASSERT_EQ(r.cues.played, p.cues.played) << "the sounds differ at " << when;
  ASSERT_EQ(r.windowLook.calls, p.windowLook.calls) << "the windows differ at " << when;
  ASSERT_TRUE(r.core.State() == p.core.State()) << "the panel states differ at " << when;
  ASSERT_EQ(r.fields.CountdownLeft, p.fields.CountdownLeft) << when;
  ASSERT_EQ(r.fields.IsBirthday, p.fields.IsBirthday) << when;
  const BirthdayState& rBirthday = PanelCorePeer(r.core).Birthday();
  const BirthdayState& pBirthday = PanelCorePeer(p.core).Birthday();
  ASSERT_EQ(rBirthday.AnimTick, pBirthday.AnimTick) << when;
  ASSERT_EQ(rBirthday.AnimFrame, pBirthday.AnimFrame) << when;
}

struct Outcome {
  int referenceTicks;
  int plannedTicks;
};

// Runs `day` through a panel ticked every 10 ms and one ticked on its own plan, comparing the
// two at every moment either one ticks and after every happening.
Outcome RunBoth(std::span<const Happening> day, int endMs, int phase) {
  WallClock wall;
  PanelRun reference(false), planned(true);
  std::size_t next = 0;
  for (int now = 0; now <= endMs; ++now) {
    for (; next < day.size() && day[next].atMs == now; ++next) {
      const std::string& action = day[next].action;
      if (action.starts_with("set ")) wall.Set(now, At(action.substr(4)));
      reference.Happen(now, action);
      planned.Happen(now, action);
      ExpectSame(reference, planned, action + " at " + Describe(wall.At(now)));
      if (::testing::Test::HasFatalFailure()) return {};
    }
    if ((now - phase) % kTickMs != 0) continue;
    const bool ticked = reference.MaybeTick(now, wall);
    if (planned.MaybeTick(now, wall) || ticked) {
      ExpectSame(reference, planned, "the tick at " + Describe(wall.At(now)));
      if (::testing::Test::HasFatalFailure()) return {};
    }
  }
  return {reference.Ticks(), planned.Ticks()};
}

// A day on the panel squeezed into a little over two minutes by setting the clock: the clock
// through a new hour, SLOW, STOP (and NORMAL before its tick), countdowns from 5, 62 (the clock
// set on by a whole hour and back by an hour and a half second meanwhile, its start changed) and
// 0, the clock set back an hour and within one second, midnight into and out of April 22, a
// change from April 22 to March 22, and STOP reaching April 22 from a sample well inside its
// second.
const std::vector<Happening> kDay = {
    {0, "set 2026-12-17 08:59:58.300"},
    {4'003, "SLOW"},
    {7'005, "NORMAL"},
    {9'007, "STOP"},
    {11'001, "NORMAL"},
    {13'001, "STOP"},
    {13'004, "NORMAL"},
    {14'002, "press 10,10"},
    {15'003, "start 5"},
    {15'006, "RACING"},
    {17'000, "RACING"},
    {24'009, "NORMAL"},
    {26'000, "set 2026-12-17 08:00:27.800"},
    {28'000, "set 2026-12-17 08:00:29.100"},
    {28'500, "set 2026-12-17 08:00:29.950"},
    {30'002, "start 62"},
    {30'005, "RACING"},
    {40'000, "set 2026-12-17 09:00:39.995"},
    {50'000, "set 2026-12-17 07:30:47.495"},
    {60'001, "start 300"},
    {100'000, "SLOW"},
    {102'000, "set 2027-04-21 23:59:57.000"},
    {106'003, "NORMAL"},
    {108'000, "start 3"},
    {108'004, "RACING"},
    {113'000, "STOP"},
    {115'000, "set 2027-04-22 23:59:58.400"},
    {119'000, "NORMAL"},
    {121'000, "set 2027-04-22 10:00:00.000"},
    {123'000, "set 2027-03-22 10:00:00.000"},
    {125'000, "start 0"},
    {125'002, "RACING"},
    {127'000, "STOP"},
    {128'000, "set 2027-04-21 23:59:57.410"},
};
constexpr int kDayEndMs = 132'000;

// Every edge of the clock step is met by one of these: with the 10 ms ticks at phase 0 a tick
// falls on millisecond 500 of every second, at phase 1 on millisecond 501.
TEST(TickPlan, PlannedTicksShowAndPlayWhatEvery10MsTickDoes) {
  for (int phase : {0, 1, 4, 9}) {
    SCOPED_TRACE("10 ms ticks at phase " + std::to_string(phase));
    const Outcome outcome = RunBoth(kDay, kDayEndMs, phase);
    if (HasFatalFailure()) return;
    // About a third of the day is calm; a plan that never sleeps would pass the comparison.
    EXPECT_LT(outcome.plannedTicks, outcome.referenceTicks * 2 / 3)
        << "the planned run hardly slept";
  }
}

// Ticks a panel on its own plan through a settled state and counts its ticks over 60 s. The
// program's timer wakes at the very millisecond the plan names, so the panel here does too: a
// wake planned a millisecond early finds nothing to show and has to sleep once more, which ticks
// on a 10 ms beat would hide whenever the beat skips that millisecond.
TEST(TickPlan, CalmStatesWakeOnlyForWhatTheyShow) {
  struct Case {
    const char* what;
    std::vector<Happening> toState;  // reaches the state within 10 s
    int ticksIn60s;
  };
  const Case cases[] = {
      {"clock: colon on and off", {{0, "set 2026-12-17 10:15:30.000"}}, 120},
      {"SLOW", {{0, "set 2026-12-17 10:15:30.000"}, {1'003, "SLOW"}}, 1},
      {"STOP after its reset", {{0, "set 2026-12-17 10:15:30.000"}, {1'003, "STOP"}}, 1},
      {"ended countdown",
       {{0, "set 2026-12-17 10:15:30.000"}, {1'001, "start 5"}, {1'003, "RACING"}},
       1},
      {"SLOW up to midnight", {{0, "set 2026-12-17 23:58:55.000"}, {1'003, "SLOW"}}, 2},
      {"countdown", {{0, "set 2026-12-17 10:15:30.000"}, {1'003, "RACING"}}, 6000},
      {"birthday", {{0, "set 2027-04-22 10:15:30.000"}, {1'003, "SLOW"}}, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WallClock wall;
    PanelRun planned(true);
    std::size_t next = 0;
    int ticksBefore = 0;
    for (int now = 0; now < 70'000; ++now) {
      for (; next < c.toState.size() && c.toState[next].atMs == now; ++next) {
        const std::string& action = c.toState[next].action;
        if (action.starts_with("set ")) wall.Set(now, At(action.substr(4)));
        planned.Happen(now, action);
      }
      if (now == 10'000) ticksBefore = planned.Ticks();
      planned.MaybeTick(now, wall);
    }
    EXPECT_EQ(planned.Ticks() - ticksBefore, c.ticksIn60s);
  }
}

}  // namespace
}  // namespace tavorin
