// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "X11Adapter.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tavorin {
namespace {

constexpr std::uint8_t kOpaqueDepth = 24;
// Size of a PutImage request before its pixels.
constexpr std::uint32_t kPutImageHeaderBytes = 24;

// Qt's connection to the X server, when the program's windows are on one and the direct
// requests are not turned off; else null.
xcb_connection_t* DirectConnection() {
  if (qEnvironmentVariable("TAVORIN_X11_DIRECT") == QLatin1String("0")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// True when the server lays out pixels of the opaque depth as 32 bits each, rows padded to 32
// bits, least significant byte first: as a QImage of 32-bit pixels lies in memory here.
bool TakesPixelsAsTheyAre(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
       xcb_format_next(&format)) {
    if (format.data->depth == kOpaqueDepth)
      return format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
  }
  return false;
}

}  // namespace

bool X11Direct() {
  return DirectConnection() != nullptr;
}

void X11AskForClientSize(const QWindow& window, QSize devicePixels) {
  xcb_connection_t* connection = DirectConnection();
  if (connection == nullptr || window.handle() == nullptr) return;
  const std::uint32_t size[] = {static_cast<std::uint32_t>(devicePixels.width()),
                                static_cast<std::uint32_t>(devicePixels.height())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  xcb_flush(connection);
}

X11DirectPut::~X11DirectPut() {
  if (gc_ != 0 && xcb_connection_has_error(connection_) == 0) xcb_free_gc(connection_, gc_);
}

bool X11DirectPut::Ready(const QWindow& window) {
  if (!looked_) {
    looked_ = true;
    connection_ = DirectConnection();
    if (connection_ != nullptr && !TakesPixelsAsTheyAre(connection_)) connection_ = nullptr;
  }
  if (connection_ == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());
  if (id != window_) ready_ = Prepare(id);
  return ready_;
}

bool X11DirectPut::Prepare(xcb_window_t window) {
  if (gc_ != 0) xcb_free_gc(connection_, gc_);
  window_ = window;
  gc_ = 0;
  // A window of another depth has an alpha channel: Qt clears what it repaints of it, and its
  // pixels are not the backing store's as they are.
  const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
      &std::free);
  if (!geometry || geometry->depth != kOpaqueDepth) return false;
  maxRequestBytes_ = xcb_get_maximum_request_length(connection_) * 4;
  gc_ = xcb_generate_id(connection_);
  // A put into the window never asks the server for exposures of what it could not draw.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection_, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
  return true;
}

void X11DirectPut::Put(const QImage& store, const QRect& rect) {
  const QRect part = rect.intersected(store.rect());
  if (part.isEmpty()) return;
  const int width = part.width();
  const std::uint32_t rowBytes = static_cast<std::uint32_t>(width) * 4;
  // A large rectangle (the whole panel at a high scale) goes in bands that fit a request.
  const int rowsPerRequest =
      std::max<int>(1, static_cast<int>((maxRequestBytes_ - kPutImageHeaderBytes) / rowBytes));
  const uchar* bits = store.constBits();
  const qsizetype stride = store.bytesPerLine();
  for (int top = part.top(); top <= part.bottom(); top += rowsPerRequest) {
    const int rows = std::min(rowsPerRequest, part.bottom() + 1 - top);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
    if (rows_.size() < pixels) rows_.resize(pixels);
    for (int row = 0; row < rows; ++row) {
      std::memcpy(rows_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                  bits + (top + row) * stride + static_cast<qsizetype>(part.left()) * 4, rowBytes);
    }
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_,
                  static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows),
                  static_cast<std::int16_t>(part.left()), static_cast<std::int16_t>(top), 0,
                  kOpaqueDepth, rowBytes * static_cast<std::uint32_t>(rows),
                  reinterpret_cast<const std::uint8_t*>(rows_.data()));
  }
}

void X11DirectPut::Send() {
  xcb_flush(connection_);
}

}  // namespace tavorin
