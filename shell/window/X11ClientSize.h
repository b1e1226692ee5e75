#pragma once

#include <QSize>

class QWindow;

namespace tavorin {

// Whether the program's windows are on an X server (directly or through XWayland).
bool OnX11();

// Asks the X server (through the window manager, where one runs) for a new size of the window's
// client area, in device pixels, and nothing else: no place comes with it, so the window stays
// where the window manager keeps it. Qt hears of the new size when it is granted.
void X11AskForClientSize(const QWindow& window, QSize devicePixels);

}  // namespace tavorin
