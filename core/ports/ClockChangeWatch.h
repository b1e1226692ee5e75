// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

namespace tavorin {

// Tells the program that the system clock has been set (by the Setup dialog, a time service or
// the user), so that the panel shows the new time at once instead of at its next planned tick.
class ClockChangeWatch {
 public:
  virtual ~ClockChangeWatch() = default;
  // From now on `changed` runs on the GUI thread after every setting of the system clock.
  virtual void OnChange(std::function<void()> changed) = 0;
};

}  // namespace tavorin
