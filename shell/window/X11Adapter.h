// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

class QWindow;

namespace tavorin {

// The requests the main window sends the X server itself, on Qt's own connection, where Qt's
// portable path would move the window or cost more: a new client size without a place, and the
// panel's changed rectangles put straight into the window. Everything else goes through Qt.
//
// Checked against Qt 6.4.2 (Debian 12's) only. What it relies on, none of which Qt promises:
// - QNativeInterface::QX11Application hands out the xcb connection Qt itself uses, so these
//   requests reach the server in order with Qt's own (the size limits Qt sends in
//   WM_NORMAL_HINTS come before a size asked here);
// - Qt takes a size the server reports for its window (ConfigureNotify) as the window's size,
//   though Qt did not ask for it;
// - a window's QBackingStore paints into a QImage (32-bit RGB, opaque or premultiplied, at a
//   whole device pixel ratio) that stays the window's content: Qt sends those same pixels at
//   its own later flushes (exposure, its repaints), and QBackingStore::beginPaint() and
//   endPaint() without flush() show nothing by themselves;
// - an opaque window has depth 24, and the server takes such pixels as 32 bits each, least
//   significant byte first (checked at run time: a server that does not gets Qt's path).
// TAVORIN_X11_DIRECT=0 in the environment turns all of it off: the window is then sized and
// painted through Qt alone (QWidget::setFixedSize, QBackingStore::flush), as on Wayland.

// Whether the requests below are sent: the program's windows are on an X server (directly or
// through XWayland) and TAVORIN_X11_DIRECT=0 does not turn them off.
bool X11Direct();

// Asks the X server (through the window manager, where one runs) for a new size of the window's
// client area, in device pixels, and nothing else: no place comes with it, so the window stays
// where the window manager keeps it. Qt hears of the new size when it is granted. X11Direct()
// first.
void X11AskForClientSize(const QWindow& window, QSize devicePixels);

// Shows rectangles of a window's backing store on its X11 window: one PutImage request for each
// rectangle, straight into the window, all sent in one write. Qt's own flush without shared
// memory puts them into a server-side copy of the backing store first, then copies that to the
// window between changes of the clip; with shared memory it waits for the server before the
// next paint of the same pixels. The backing store stays the window's content for everything
// else (exposure, Qt's own repaints): this only shows what was painted into it.
class X11DirectPut {
 public:
  X11DirectPut() = default;
  ~X11DirectPut();
  X11DirectPut(const X11DirectPut&) = delete;
  X11DirectPut& operator=(const X11DirectPut&) = delete;

  // Whether `window` can be shown this way: X11Direct(), an opaque window, and a server that
  // takes 32-bit pixels, least significant byte first, as they lie in a QImage here. Asks the
  // server once for each new window.
  bool Ready(const QWindow& window);
  // Queues `rect` (device pixels) of `store`, the window's backing store image; Ready() first.
  void Put(const QImage& store, const QRect& rect);
  // Sends what was queued.
  void Send();

 private:
  bool Prepare(xcb_window_t window);

  xcb_connection_t* connection_ = nullptr;
  bool looked_ = false;
  xcb_window_t window_ = 0;
  xcb_gcontext_t gc_ = 0;
  bool ready_ = false;
  std::uint32_t maxRequestBytes_ = 0;
  // The rows of a rectangle one after another, as a request carries them; kept between puts.
  std::vector<std::uint32_t> rows_;
};

}  // namespace tavorin
