// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "Rect.h"
#include "Rgb.h"

namespace tavorin {

// A retained drawing surface. Every change records the rectangle it touched, so the window
// repaints exactly those rectangles and never the whole surface on a tick.
class Canvas {
 public:
  Canvas(int width, int height, Rgb fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgb Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  Rgb* Row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
  const Rgb* Bits() const { return pixels_.data(); }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Solid fill, clipped to the surface.
  void FillRect(Rect rect, Rgb colour);
  // Records that `rect` (already clipped) changed.
  void MarkDamaged(Rect rect);

  std::span<const Rect> Damage() const { return {damage_.data(), damageCount_}; }
  void ClearDamage() { damageCount_ = 0; }

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
  // Fixed capacity: recording damage never allocates. A full list merges into its last entry.
  std::array<Rect, 24> damage_{};
  std::size_t damageCount_ = 0;
};

Rect Intersect(Rect a, Rect b);
Rect Unite(Rect a, Rect b);

}  // namespace tavorin
