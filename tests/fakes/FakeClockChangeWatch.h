// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <utility>

#include "ClockChangeWatch.h"

namespace tavorin {

// A clock change watch that reports a setting of the clock when the test says so.
class FakeClockChangeWatch : public ClockChangeWatch {
 public:
  void OnChange(std::function<void()> changed) override { changed_ = std::move(changed); }
  void ClockWasSet() {
    if (changed_) changed_();
  }

 private:
  std::function<void()> changed_;
};

}  // namespace tavorin
