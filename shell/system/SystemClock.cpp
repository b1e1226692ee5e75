// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "SystemClock.h"

#include <chrono>
#include <ctime>

namespace tavorin {

LocalDateTime SystemClock::Now() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto msec = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  return {static_cast<std::uint16_t>(local.tm_year + 1900),
          static_cast<std::uint16_t>(local.tm_mon + 1), static_cast<std::uint16_t>(local.tm_mday),
          static_cast<std::uint16_t>(local.tm_hour), static_cast<std::uint16_t>(local.tm_min),
          // A leap second reads as the 59th: the panel has no digit for 60.
          static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
          static_cast<std::uint16_t>(msec < 0 ? msec + 1000 : msec)};
}

}  // namespace tavorin
