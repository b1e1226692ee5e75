// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "LocalDateTime.h"

namespace tavorin {

// Where a new local time for the computer's clock goes: the system's time service in the program,
// a recorder in tests. A request returns at once and never reports failure; whether the clock
// changes is the system's decision.
class SystemTimeSetter {
 public:
  virtual ~SystemTimeSetter() = default;
  virtual void SetLocalTime(const LocalDateTime& time) = 0;
};

}  // namespace tavorin
