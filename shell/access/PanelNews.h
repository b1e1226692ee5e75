// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tavorin {

// The panel's latest news (a countdown started, its last minute, its end) as assistive tools see
// it: a notification inside the panel that shows again with each piece of news. Screen readers
// speak a notification as it shows, whatever has the focus. (A change of the panel's own
// description does not serve: this Qt sends it without the new text, and Orca then speaks
// nothing.)
class PanelNews : public QAccessibleInterface {
 public:
  explicit PanelNews(QWidget* panel) : panel_(panel) {}

  // Shows `text` as the news.
  void Show(const QString& text);

  bool isValid() const override { return !panel_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }

 private:
  QPointer<QWidget> panel_;
  QString text_;
};

}  // namespace tavorin
