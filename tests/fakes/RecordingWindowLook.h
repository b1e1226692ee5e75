// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

#include "WindowLook.h"

namespace tavorin {

// A main window reduced to what the birthday tells it: whether it shows the birthday now, and a
// log of what it was told, in order.
class RecordingWindowLook : public WindowLook {
 public:
  bool birthdayShown = false;
  std::vector<std::string> calls;

  void BirthdayBegan() override {
    birthdayShown = true;
    calls.push_back("birthday began");
  }
  void BirthdayEnded() override {
    birthdayShown = false;
    calls.push_back("birthday ended");
  }

  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }
};

}  // namespace tavorin
