// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WidthHold.h"

#include <algorithm>

namespace tavorin {

// E.g. wanted 300, current 200, asked of the window system: 300 is held and the limits span 200 to
// 300 until Resized(300).
WidthLimits WidthHold::Change(int wanted, int current, bool askWindowSystem) {
  if (!askWindowSystem || (wanted == current && !held_)) {
    held_.reset();
    return {wanted, wanted};
  }
  held_ = wanted;
  return {std::min(wanted, current), std::max(wanted, current)};
}

std::optional<WidthLimits> WidthHold::Resized(int width) {
  // Any other width, such as one the window passes through on the way, leaves the hold and the
  // spanning limits in place.
  if (!held_ || width != *held_) return std::nullopt;
  held_.reset();
  return WidthLimits{width, width};
}

}  // namespace tavorin
