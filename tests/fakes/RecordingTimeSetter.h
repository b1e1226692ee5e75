// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "SystemTimeSetter.h"

namespace tavorin {

// Remembers every local time it was asked to set, and never touches the computer's clock.
class RecordingTimeSetter : public SystemTimeSetter {
 public:
  std::vector<LocalDateTime> requested;
  void SetLocalTime(const LocalDateTime& time) override { requested.push_back(time); }
};

}  // namespace tavorin
