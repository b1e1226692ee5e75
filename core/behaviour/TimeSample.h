// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "LocalDateTime.h"

namespace tavorin {

// The one reading of the clock that every stage of a tick works from.
struct TimeSample {
  LocalDateTime NowStamp;
  std::uint16_t NowYear = 0;
  std::uint16_t NowMonth = 0;
  std::uint16_t NowDay = 0;
  std::uint16_t NowHour = 0;
  std::uint16_t NowMin = 0;
  std::uint16_t NowSec = 0;
  std::uint16_t NowMSec = 0;

  void Take(const LocalDateTime& now) {
    NowStamp = now;
    NowYear = now.year;
    NowMonth = now.month;
    NowDay = now.day;
    NowHour = now.hour;
    NowMin = now.minute;
    NowSec = now.second;
    NowMSec = now.msec;
  }
};

}  // namespace tavorin
