// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin {

// A pixel rectangle: columns left..right-1, rows top..bottom-1 (right and bottom exclusive).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tavorin
