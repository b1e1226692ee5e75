// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "LocalDateTime.h"

namespace tavorin {

// Where the tick gets the time from: the system clock in the program, a fake in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime Now() const = 0;
};

}  // namespace tavorin
