// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Clock.h"

namespace tavorin {

// The computer's local time, with milliseconds.
class SystemClock : public Clock {
 public:
  LocalDateTime Now() const override;
};

}  // namespace tavorin
