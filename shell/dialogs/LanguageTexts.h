// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QMenu;

namespace tavorin {

// The popup menu's side of the language switch: the Korean and English check marks, then the
// captions of the About, Always on top, Setup, Hangul menu and Close items.
void ApplyMenuLanguage(QMenu& menu, bool hangul);

// The main window's caption in the menu language, on an ordinary day or on the birthday.
QString MainWindowCaption(bool hangul, bool birthday);

}  // namespace tavorin
