// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "NarrowSans.h"

#include <QApplication>
#include <QFontDatabase>

namespace tavorin {

QString NarrowSansFamily() {
  for (const char* narrow : {"Liberation Sans Narrow", "DejaVu Sans Condensed"}) {
    const QString family = QString::fromLatin1(narrow);
    if (QFontDatabase::hasFamily(family)) return family;
  }
  return QApplication::font().family();
}

}  // namespace tavorin
