// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>

namespace tavorin {

// The program's icon in the sizes of data/icons up to 128 px, built into the program so that each
// of its windows carries it (_NET_WM_ICON on X11) whether or not the icons are installed. The
// 256 px one is left out: every window would send the X server a quarter megabyte more.
QIcon ProgramIcon();

}  // namespace tavorin
