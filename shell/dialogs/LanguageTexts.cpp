// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "LanguageTexts.h"

#include <QAction>
#include <QMenu>

#include "PopupMenu.h"

namespace tavorin {

namespace {

struct ItemCaption {
  PopupItem item;
  const char* korean;
  const char* english;
};

// By ascending position. The English menu item keeps its one caption in both languages.
constexpr ItemCaption kItemCaptions[] = {
    {kAboutItem, "소개(&A)", "&About..."},
    {kOnTopItem, "항상 화면 위로 (&T)", "Always On the &Top"},
    {kSetupItem, "설정 (&S)", "&Setup"},
    {kHangulItem, "한글 메뉴 (&H)", "&Hangul Menu"},
    {kCloseItem, "닫기 (&C)", "&Close"},
};

}  // namespace

void ApplyMenuLanguage(QMenu& menu, bool hangul) {
  PopupItemAt(menu, kHangulItem)->setChecked(hangul);
  PopupItemAt(menu, kEnglishItem)->setChecked(!hangul);
  for (const ItemCaption& caption : kItemCaptions)
    PopupItemAt(menu, caption.item)
        ->setText(QString::fromUtf8(hangul ? caption.korean : caption.english));
}

QString MainWindowCaption(bool hangul, bool birthday) {
  if (birthday) {
    return QString::fromUtf8(hangul ? "오늘은 DORVAL(tavorin)의 생일!!!"
                                    : "HAPPY BIRTHDAY TO DORVAL(tavorin)");
  }
  return QString::fromUtf8(hangul ? "ZOTA 시계" : "ZOTA CLOCK");
}

}  // namespace tavorin
