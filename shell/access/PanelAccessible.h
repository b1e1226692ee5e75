// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QStringList>
#include <functional>

#include "PanelMode.h"
#include "PanelNews.h"

namespace tavorin {

// The panel as assistive tools see it: a panel named by the window's caption, described by its
// state in words (both asked of the window each time a tool reads them), with one action per
// button face that presses it, and its news as a notification inside it.
class PanelAccessible : public QAccessibleWidget {
 public:
  PanelAccessible(QWidget* panel, std::function<QString()> name,
                  std::function<QString()> description, std::function<void(TPanelMode)> press);
  ~PanelAccessible() override;

  // Tells assistive tools what the panel now shows, as news.
  void Announce();

  QString text(QAccessible::Text t) const override;
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override;
  QString localizedActionName(const QString& name) const override;
  QString localizedActionDescription(const QString& name) const override;
  QStringList keyBindingsForAction(const QString& name) const override;
  void doAction(const QString& name) override;

 private:
  std::function<QString()> name_;
  std::function<QString()> description_;
  std::function<void(TPanelMode)> press_;
  PanelNews* news_;  // owned by Qt's accessibility cache from registration to our end
  QAccessible::Id newsId_;
};

}  // namespace tavorin
