// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PanelSoak.h"

namespace tavorin {
namespace {

// A simulated day by default, from noon on April 21 through the birthday's midnight, always with
// the same seed. tests/core/behaviour/soak_month.sh runs a month: TAVORIN_SOAK_DAYS, TAVORIN_SOAK_SEED and
// TAVORIN_SOAK_START ("YYYY-MM-DD") change the plan.
SoakPlan PlanFromEnvironment() {
  SoakPlan plan;
  if (const char* days = std::getenv("TAVORIN_SOAK_DAYS")) plan.days = std::stod(days);
  if (const char* seed = std::getenv("TAVORIN_SOAK_SEED")) plan.seed = std::stoull(seed);
  if (const char* start = std::getenv("TAVORIN_SOAK_START"))
    plan.start = At(std::string(start) + " 00:00:00.000");
  return plan;
}

TEST(PanelSoak, ShowsAndRequestsWhatEveryEventCallsFor) {
  const SoakPlan plan = PlanFromEnvironment();
  const auto began = std::chrono::steady_clock::now();
  const SoakFigures f = RunSoak(plan);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "soak: seed %llu, %.1f simulated hours, %lld events in %.1f s: %lld ticks, %lld presses, "
      "%lld stalls, %lld sleeps, %lld clock jumps, %lld setup changes, %lld countdowns started and "
      "%lld ended, %lld midnights ticked through, %lld birthday ticks in %zu years\n",
      static_cast<unsigned long long>(plan.seed), f.simulatedHours, f.events, wall, f.ticks,
      f.presses, f.stalls, f.sleeps, f.clockJumps, f.setupChanges, f.countdownsStarted,
      f.countdownsEnded, f.midnightsTicked, f.birthdayTicks, f.birthdayYears.size());
  EXPECT_EQ(f.failure, "");
  // The session reached what it is meant to exercise.
  EXPECT_GT(f.countdownsEnded, 0);
  EXPECT_GE(f.midnightsTicked, static_cast<long long>(plan.days));
  EXPECT_GT(f.birthdayTicks, 0);
}

}  // namespace
}  // namespace tavorin
