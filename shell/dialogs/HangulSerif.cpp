// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "HangulSerif.h"

#include <QFontDatabase>
#include <QStringList>

namespace tavorin {

QString HangulSerifFamily() {
  const QStringList withHangul = QFontDatabase::families(QFontDatabase::Korean);
  // The preferred serifs are tried in this order, with case ignored, and the first one the Korean
  // family list contains is returned.
  for (const char* serif : {"Noto Serif CJK KR", "NanumMyeongjo", "나눔명조"}) {
    const QString family = QString::fromUtf8(serif);
    if (withHangul.contains(family, Qt::CaseInsensitive)) return family;
  }
  // With none of them installed, the first family reported as covering Korean is used, and without
  // any, the generic "serif".
  if (!withHangul.isEmpty()) return withHangul.first();
  return QStringLiteral("serif");
}

}  // namespace tavorin
