// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace tavorin {
namespace {

// The farthest from the screen's origin a window is put, in screen pixels. X keeps places in
// 16 bits (up to 32767) and the frame's border and title are added to the client area's place:
// farther, a place wraps round to the other side of the screen.
constexpr int kFarthestPlace = 30000;

int FloorDivide(int value, int by) {
  return value / by - (value % by < 0 ? 1 : 0);
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The square of the shortest distance between two rectangles that do not overlap.
std::int64_t DistanceSquared(const Rect& a, const Rect& b) {
  const std::int64_t dx = std::max({0, b.left - a.right, a.left - b.right});
  const std::int64_t dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

Rect At(Point corner, Size size) {
  return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

// The nearest place to `at` where a window of `size` lies whole on `monitor` (at its top-left
// when the monitor is smaller than the window).
Point WholeOn(const Rect& monitor, Point at, Size size) {
  return {std::clamp(at.x, monitor.left, std::max(monitor.left, monitor.right - size.width)),
          std::clamp(at.y, monitor.top, std::max(monitor.top, monitor.bottom - size.height))};
}

}  // namespace

WindowPlacement::WindowPlacement(Point stored, int scale, std::span<const Rect> monitors,
                                 Size client)
    : stored_(stored), scale_(std::max(1, scale)) {
  const auto nearest = [this](int at) {
    return FloorDivide(std::clamp(at, -kFarthestPlace, kFarthestPlace), scale_);
  };
  put_ = {nearest(stored.x), nearest(stored.y)};
  // The frame is not known before the window is first shown: the client area stands for it.
  const Rect window = At(put_, client);
  const bool seen = std::any_of(monitors.begin(), monitors.end(),
                                [&](const Rect& monitor) { return Overlap(window, monitor); });
  if (!seen && !monitors.empty()) {
    broughtOnto_ = *std::min_element(
        monitors.begin(), monitors.end(), [&](const Rect& a, const Rect& b) {
          return DistanceSquared(window, a) < DistanceSquared(window, b);
        });
    put_ = WholeOn(*broughtOnto_, put_, client);
  }
  placedByWindowSystem_ = put_;
}

std::optional<Point> WindowPlacement::KeepWhole(Point at, Size outer) const {
  if (!broughtOnto_) return std::nullopt;
  const Point whole = WholeOn(*broughtOnto_, at, outer);
  if (whole == at) return std::nullopt;
  return whole;
}

void WindowPlacement::Moved(Point client, std::optional<std::int64_t> shownForMs) {
  if (!shownForMs || *shownForMs < kSettleMs) placedByWindowSystem_ = client;
}

Point WindowPlacement::ToStore(Point client, Point frame) const {
  // Kept exactly, even the values that the scale factor does not divide.
  if (client == put_ || client == placedByWindowSystem_) return stored_;
  return {frame.x * scale_, frame.y * scale_};
}

}  // namespace tavorin
