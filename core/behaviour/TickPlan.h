// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// The rate at which a 10 ms tick can next change what the panel shows or plays.
constexpr std::int32_t kTickMs = 10;

// When the panel next needs a tick, worked out from the last tick's sample alone.
struct TickPlan {
  // Busy: tick every 10 ms (a countdown runs, the birthday animates, a press waits for its tick).
  // Calm: no tick before `afterMs` milliseconds past the last sample can change anything.
  bool busy = true;
  std::int32_t afterMs = kTickMs;

  bool operator==(const TickPlan&) const = default;
};

}  // namespace tavorin
