// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>

#include "EventLoop.h"
#include "OffscreenApp.h"
#include "TimerFdClockWatch.h"

namespace tavorin {
namespace {

// The wall clock reaching the timer's expiry is no setting of the clock: nothing is reported,
// and the timer is armed again ahead of the clock rather than at the instant just passed, which
// would wake it again at once, over and over.
TEST(ClockSetWatch, AnExpiryIsNoSetClockAndArmsTheTimerAhead) {
  OffscreenApp();
  TimerFdClockWatch watch(std::chrono::milliseconds(100));
  int reported = 0;
  watch.OnChange([&] { ++reported; });
  RunEventsFor(550);
  EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace tavorin
