// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>

namespace tavorin {

// The least and greatest width the window may take.
struct WidthLimits {
  int min = 0;
  int max = 0;
  constexpr bool operator==(const WidthLimits&) const = default;
};

// The window's width is fixed, but for the moment a new width has been asked of the window
// system alone (so that the frame stays where it is): until the window has it, the limits span
// the old and the new width; once it has it, they are fixed at the new one again.
class WidthHold {
 public:
  // The limits for a change to `wanted` from `current`. With `askWindowSystem`, the new width is
  // to be asked of the window system and held until it comes (see Holding()); without, it is
  // fixed at once.
  WidthLimits Change(int wanted, int current, bool askWindowSystem);
  // Whether a width asked of the window system is still awaited.
  bool Holding() const { return held_.has_value(); }
  // The window is now `width` wide: the fixed limits when that is the held width, else nothing.
  std::optional<WidthLimits> Resized(int width);

 private:
  std::optional<int> held_;
};

}  // namespace tavorin
