// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace tavorin {

// A key pressed and released on `target` as the keyboard would deliver it; a key that `target`
// ignores goes on to its containers, as in the program.
inline void PressKey(QWidget* target, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// Types each character of `text` on `target`.
inline void TypeText(QWidget* target, const QString& text) {
  for (QChar c : text) {
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode();
    PressKey(target, key, QString(c));
  }
}

}  // namespace tavorin
