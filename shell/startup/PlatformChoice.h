// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tavorin {

// The window-system platform to ask Qt for, from the environment as it was at start: empty keeps
// the user's QT_QPA_PLATFORM, or Qt's own choice when there is no display at all. With an X
// display (XWayland included) the program runs on X11, where it can place its window and keep it
// on top, with Wayland as the fallback; with only a Wayland display it runs on Wayland.
std::string ChoosePlatform(const char* qpaPlatform, const char* display,
                           const char* waylandDisplay);

// Before the application object exists: sets QT_QPA_PLATFORM from ChoosePlatform and makes every
// scale factor a whole multiple.
void PrepareWindowSystem();

// After the application object exists: on Wayland, says once on standard error that the
// compositor, not win.ini, decides where the window goes and whether it stays on top.
void NoticeWaylandPlacement();

}  // namespace tavorin
