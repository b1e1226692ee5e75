// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "Canvas.h"

#include <algorithm>

namespace tavorin {

// Overlap of the two rectangles. When they do not meet, the result is the all-zero Rect, so
// callers only need to test Empty(). For example, {0,0,10,10} and {5,5,20,20} give {5,5,10,10}.
Rect Intersect(Rect a, Rect b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return r.Empty() ? Rect{} : r;
}

// Smallest box holding both. An empty side is skipped so that a zero Rect cannot stretch the box
// out to the origin.
Rect Unite(Rect a, Rect b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

void Canvas::FillRect(Rect rect, Rgb colour) {
  const Rect r = Intersect(rect, Bounds());
  if (r.Empty()) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(Row(y) + r.left, Row(y) + r.right, colour);
  // Only the clipped part is recorded, so the damage list never reaches past the surface.
  MarkDamaged(r);
}

void Canvas::MarkDamaged(Rect rect) {
  if (rect.Empty()) return;
  // A rectangle that lies inside an existing entry (their union equals that entry) adds nothing.
  for (std::size_t i = 0; i < damageCount_; ++i) {
    if (Unite(damage_[i], rect) == damage_[i]) return;  // already covered
  }
  if (damageCount_ < damage_.size()) {
    damage_[damageCount_++] = rect;
  } else {
    // With all 24 slots used, the last entry grows to cover the new one. It may then cover pixels
    // that did not change, but no change goes unrecorded.
    damage_.back() = Unite(damage_.back(), rect);
  }
}

}  // namespace tavorin
