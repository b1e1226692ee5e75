// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "PanelCore.h"

namespace tavorin {

// What tests look at inside the panel core that the program itself never asks of it: the
// birthday state.
class PanelCorePeer {
 public:
  explicit PanelCorePeer(const PanelCore& core) : core_(core) {}

  const BirthdayState& Birthday() const { return core_.birthday_; }

 private:
  const PanelCore& core_;
};

}  // namespace tavorin
