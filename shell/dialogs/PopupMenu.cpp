// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PopupMenu.h"

#include <QAction>
#include <QMenu>
#include <exception>
#include <string_view>
#include <utility>

#include "ErrorBox.h"

namespace tavorin {

namespace {

// The captions as the menu is loaded; "-" is a separator line.
constexpr const char* kLoadedCaptions[] = {
    "소개 (&A)",      "항상 화면 위로 (&T)", "-", "설정 (&S)", "-",
    "한글 메뉴 (&H)", "&English menu",       "-", "닫기 (&C)",
};

}  // namespace

QMenu* CreatePopupMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  for (const char* caption : kLoadedCaptions) {
    // A separator carries no text: some styles would draw a "-" beside its line.
    if (std::string_view(caption) == "-")
      menu->addSeparator();
    else
      menu->addAction(QString::fromUtf8(caption));
  }
  for (PopupItem checkable : {kOnTopItem, kHangulItem, kEnglishItem})
    PopupItemAt(*menu, checkable)->setCheckable(true);
  PopupItemAt(*menu, kHangulItem)->setChecked(true);
  return menu;
}

QAction* PopupItemAt(const QMenu& menu, PopupItem item) {
  return menu.actions().at(item);
}

void OnClick(QAction* item, QWidget* owner, std::function<void()> handler) {
  QObject::connect(item, &QAction::triggered, owner, [item, owner, handler = std::move(handler)] {
    // Qt flips a checkable item's mark before telling us; put it back for the handler to decide.
    if (item->isCheckable()) item->setChecked(!item->isChecked());
    try {
      handler();
    } catch (const std::exception& error) {
      ShowErrorBox(owner, error.what());
    }
  });
}

}  // namespace tavorin
