// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tavorin::e2e {

// Checks `condition` every `pollMs` until it holds or `timeoutMs` have passed; whether it held.
// The condition is checked at least once.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs, int pollMs = 5) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
  }
  return true;
}

}  // namespace tavorin::e2e
