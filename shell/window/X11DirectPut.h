#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class QWindow;

namespace tavorin {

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

  // Whether `window` can be shown this way: an opaque X11 window whose server takes 32-bit
  // pixels, least significant byte first, as they lie in a QImage here. Asks the server once
  // for each new window.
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
