// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace tavorin {

// Positions of the popup menu's items. The program changes items by position, never by name.
enum PopupItem : int {
  kAboutItem = 0,
  kOnTopItem = 1,
  kSetupItem = 3,
  kHangulItem = 5,
  kEnglishItem = 6,
  kCloseItem = 8,
};

// The main window's popup menu with its nine items as loaded: captions with their access letters,
// three separators, and the Korean item checked.
QMenu* CreatePopupMenu(QWidget* parent);

QAction* PopupItemAt(const QMenu& menu, PopupItem item);

// Runs handler when the item is chosen. Items never change their own check marks: the handlers
// set them. An error that escapes the handler is shown in the standard error box, after which
// the program runs on.
void OnClick(QAction* item, QWidget* owner, std::function<void()> handler);

}  // namespace tavorin
