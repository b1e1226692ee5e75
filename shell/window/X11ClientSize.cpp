/*
 * Tells whether the program's windows are on an X server, and asks that server, on Qt's own xcb
 * connection, to change only the width and height of a window's client area.
 */
#include "X11ClientSize.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdint>

namespace tavorin {

namespace {

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

bool OnX11() {
  return X11Connection() != nullptr;
}

void X11AskForClientSize(const QWindow& window, QSize devicePixels) {
  xcb_connection_t* connection = X11Connection();
  // A window without a native handle has no X id yet, so nothing is sent.
  if (connection == nullptr || window.handle() == nullptr) return;
  const std::uint32_t size[] = {static_cast<std::uint32_t>(devicePixels.width()),
                                static_cast<std::uint32_t>(devicePixels.height())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  xcb_flush(connection);
}

}  // namespace tavorin
