// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Clock.h"

namespace tavorin {

// A clock that says whatever the test sets, and counts how often it was read.
class FakeClock : public Clock {
 public:
  LocalDateTime now{2026, 12, 17, 10, 15, 30, 0};
  mutable int reads = 0;
  LocalDateTime Now() const override {
    ++reads;
    return now;
  }
  // Moves the time on by one 10 ms tick, carrying into seconds, minutes and hours.
  void AdvanceOneTick() {
    now.msec += 10;
    if (now.msec == 1000) now.msec = 0, ++now.second;
    if (now.second == 60) now.second = 0, ++now.minute;
    if (now.minute == 60) now.minute = 0, ++now.hour;
  }
};

}  // namespace tavorin
