// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Rect.h"

namespace tavorin {

// A place on the screen: the window's outer (frame's) top-left corner.
struct Point {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
};

// Where the main window stands, from win.ini's place to what Close writes back. win.ini counts
// screen pixels; the window system places windows in window pixels, each a whole scale factor of
// screen pixels wide. Places are the outer top-left corner of the window's frame.
//
// The window goes where win.ini puts it, even partly off the screen, as far as the window system
// reaches. Only a window that would lie wholly outside every monitor (one since unplugged, say)
// is brought whole onto the nearest monitor: nothing else could reach it. Close stores where a
// moved window stands; a window still where it was put, or where the window system chose to show
// it, writes back what win.ini held, even a place the window was kept from.
class WindowPlacement {
 public:
  // How long after the window is first shown a move is still the window system's own placing (a
  // compositor centring a new window, a window kept whole once its frame is known): no user
  // drags a window sooner.
  static constexpr std::int64_t kSettleMs = 1000;

  // `stored`: SX and SY as read; `scale`: window pixels to screen pixels (1 or more);
  // `monitors`: their areas in window pixels; `client`: the window's client area.
  WindowPlacement(Point stored, int scale, std::span<const Rect> monitors, Size client);

  // Where the window is put before it is first shown, in window pixels.
  Point Put() const { return put_; }
  // Once the window's outer size (frame included) is known: where a window brought onto a
  // monitor goes so that its frame is whole on it too; nothing when it can stay.
  std::optional<Point> KeepWhole(Point at, Size outer) const;
  // The window's client area now stands at `client` (before the window is first shown, where
  // the window itself was put); shown for `shownForMs`, or not shown yet (nothing).
  void Moved(Point client, std::optional<std::int64_t> shownForMs);
  // What Close writes for SX and SY while the client area stands at `client` and the frame's
  // corner at `frame`. The client area tells a move: the frame's corner as the toolkit reckons
  // it shifts when it learns the frame's size late, though the window has not moved.
  Point ToStore(Point client, Point frame) const;

 private:
  Point stored_;
  int scale_;
  Point put_;
  // The monitor a window off every monitor was brought onto.
  std::optional<Rect> broughtOnto_;
  // Where the window system last put the client area while it was still placing the window.
  Point placedByWindowSystem_;
};

}  // namespace tavorin
