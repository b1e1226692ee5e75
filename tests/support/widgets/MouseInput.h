// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace tavorin {

// A press of `button` at `at` (in `window`'s coordinates) on the child shown there, as the mouse
// would deliver it.
inline void PressAt(QWidget& window, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QWidget* target = window.childAt(at);
  if (target == nullptr) target = &window;
  const QPoint local = target->mapFrom(&window, at);
  QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

}  // namespace tavorin
