// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "PanelHarness.h"

namespace tavorin {

// A long, random but reproducible session with the panel core: bursts of 10 ms ticks, presses
// anywhere (mostly on the faces), stalls of up to a minute, the machine asleep for hours, the
// clock set forwards and backwards by seconds to days (and by whole hours within the same
// second), set right again, moved a year, and the countdown start and sound switches changed as
// the Setup dialog hands them over. Every midnight that passes while the program runs is ticked
// through. After every event the panel is read back from its pixels and compared with what the
// time, the mode and the countdown call for, the birthday picture and window look with what the
// date calls for, and the cues with what the event may request.
struct SoakPlan {
  std::uint64_t seed = 1;
  LocalDateTime start{2027, 4, 21, 12, 0, 0, 0};
  double days = 1;  // simulated time the session covers
};

struct SoakFigures {
  long long events = 0;
  long long ticks = 0;
  long long presses = 0;
  long long stalls = 0;
  long long sleeps = 0;
  long long clockJumps = 0;
  long long setupChanges = 0;
  long long countdownsStarted = 0;
  long long countdownsEnded = 0;
  long long midnightsTicked = 0;
  long long birthdayTicks = 0;
  std::set<int> birthdayYears;  // the years in which April 22 was ticked through
  double simulatedHours = 0;
  // Empty when every check held; otherwise what went wrong first and the events before it.
  std::string failure;
};

SoakFigures RunSoak(const SoakPlan& plan);

}  // namespace tavorin
