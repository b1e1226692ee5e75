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
};

}  // namespace tavorin
