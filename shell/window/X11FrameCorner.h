#pragma once

#include <QPoint>
#include <optional>

class QWindow;

namespace tavorin {

// Whether the program's windows are on an X server (directly or through XWayland).
bool OnX11();

// Where the window manager has put the outer top-left corner of the window's frame, in device
// pixels of the screen, asked of the X server rather than of Qt: Qt's idea of the place lags
// behind until the window manager's notice of where it put the window has come in. Nothing until
// the window manager has taken the window in and shown it (its WM_STATE says so: until then the
// frame may still be on its way), and when the window is not on an X server.
std::optional<QPoint> X11FrameCorner(const QWindow& window);

}  // namespace tavorin
