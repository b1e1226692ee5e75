// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// A local (not universal) date and time with milliseconds.
struct LocalDateTime {
  std::uint16_t year = 0;
  std::uint16_t month = 1;   // 1..12
  std::uint16_t day = 1;     // 1..31
  std::uint16_t hour = 0;    // 0..kHourMax (TimeLimits.h)
  std::uint16_t minute = 0;  // 0..kMinuteMax
  std::uint16_t second = 0;  // 0..kSecondMax
  std::uint16_t msec = 0;    // 0..999
  bool operator==(const LocalDateTime&) const = default;
};

// Milliseconds since the midnight that began `t`'s day.
constexpr std::int32_t MsOfDay(const LocalDateTime& t) {
  return ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + t.msec;
}

}  // namespace tavorin
