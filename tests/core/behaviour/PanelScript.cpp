// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelScript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

namespace tavorin {
namespace {

// Strips the prefix only on a match. Otherwise the text is left whole for the next Consume to try.
bool Consume(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// The date is ignored, so a run across midnight stops at the right time of day.
bool SameTimeOfDay(const LocalDateTime& a, const LocalDateTime& b) {
  return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.msec == b.msec;
}

// Ticks every 10 ms until the time of day `until`; false if that is not a whole number of ticks
// away within a day.
bool RunUntil(PanelHarness& panel, const LocalDateTime& until) {
  constexpr int kMsPerDay = 24 * 60 * 60 * 1000;
  // Adding a day keeps the distance non-negative across midnight. For example, from 23:59:59.990
  // to 00:00:00.010: (10 - 86399990 + 86400000) % 86400000 = 20.
  const int distance = (MsOfDay(until) - MsOfDay(panel.clock.now) + kMsPerDay) % kMsPerDay;
  if (distance % 10 != 0) return false;
  // At most one day of ticks; the loop stops on an exact time-of-day match.
  for (int i = 0; i < kMsPerDay / 10; ++i) {
    panel.Tick();
    if (SameTimeOfDay(panel.clock.now, until)) return true;
    // Only the ticks before the target are drained here. The last tick's cues are left for
    // RunScript to compare with the step.
    const std::vector<Cue> early = panel.TakeCues();
    if (!early.empty()) {
      ADD_FAILURE() << "a cue was requested early, at " << panel.clock.now.hour << ":"
                    << panel.clock.now.minute << ":" << panel.clock.now.second << "."
                    << panel.clock.now.msec << ": " << ::testing::PrintToString(early);
    }
  }
  return false;
}

void Act(PanelHarness& panel, std::string_view action) {
  if (action == "STOP") return panel.Press(Button::Stop);
  if (action == "SLOW") return panel.Press(Button::Slow);
  if (action == "NORMAL") return panel.Press(Button::Normal);
  if (action == "RACING") return panel.Press(Button::Racing);
  if (Consume(action, "tick ")) return panel.TickAt(At(action));
  if (Consume(action, "run ")) {
    if (!RunUntil(panel, At(action))) ADD_FAILURE() << "10 ms ticks never reach " << action;
    return;
  }
  // A "press " whose coordinates do not parse has already lost its prefix, falls through and is
  // reported as an unknown action.
  int x = 0, y = 0;
  if (Consume(action, "press ") && std::sscanf(std::string(action).c_str(), "%d,%d", &x, &y) == 2)
    return panel.PressAt(x, y);
  if (Consume(action, "start ")) {
    // std::stoi throws if the text does not start with a number.
    panel.fields.CountdownStart = std::stoi(std::string(action));
    return;
  }
  ADD_FAILURE() << "unknown action " << action;
}

}  // namespace

void RunScript(PanelHarness& panel, std::span<const Step> steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.action);
    Act(panel, step.action);
    // Taking the cues after every action means a step sees only the cues its own action requested.
    EXPECT_EQ(panel.TakeCues(), step.cues);
    const PanelReading reading = panel.Reading();
    EXPECT_TRUE(Matches(reading, step.expect))
        << "shows     " << ::testing::PrintToString(reading) << "\n"
        << "expected  " << ::testing::PrintToString(step.expect);
  }
}

}  // namespace tavorin
