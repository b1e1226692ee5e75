// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelNews.h"

#include <QAccessible>

namespace tavorin {

void PanelNews::Show(const QString& text) {
  // The text is stored before the event is sent, because a tool that handles ObjectShow reads the
  // news back through text().
  text_ = text;
  QAccessibleEvent shown(this, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

// Once the panel is destroyed, the guarded pointer is null, and the news reports no window, parent
// or area.
QWindow* PanelNews::window() const {
  return panel_ ? panel_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* PanelNews::parent() const {
  return panel_ ? QAccessible::queryAccessibleInterface(panel_.data()) : nullptr;
}

QString PanelNews::text(QAccessible::Text t) const {
  return t == QAccessible::Name ? text_ : QString();
}

QRect PanelNews::rect() const {
  return panel_ ? QRect(panel_->mapToGlobal(QPoint(0, 0)), panel_->size()) : QRect();
}

}  // namespace tavorin
