// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// The largest hour, minute and second of a time of day, and of a countdown's start; the least of
// each is 0. The Setup dialog's boxes, the clock setter and the stored settings all keep to them.
inline constexpr std::int32_t kHourMax = 23;
inline constexpr std::int32_t kMinuteMax = 59;
inline constexpr std::int32_t kSecondMax = 59;
// In seconds: the panel has one digit for the countdown's minutes, so 9:59 at most.
inline constexpr std::int32_t kCountdownStartMax = 599;

}  // namespace tavorin
