// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "FaceKeys.h"

namespace tavorin {

// The faces in panel order, STOP first, are the digits from 1 on.
std::optional<TPanelMode> FaceOfKey(const QKeyEvent& event) {
  if (event.modifiers() & ~Qt::KeypadModifier) return std::nullopt;
  if (event.key() < Qt::Key_1 || event.key() > Qt::Key_4) return std::nullopt;
  return static_cast<TPanelMode>(event.key() - Qt::Key_1);
}

QString FaceKeyName(TPanelMode face) {
  return QString(QChar(u'1' + face));
}

}  // namespace tavorin
