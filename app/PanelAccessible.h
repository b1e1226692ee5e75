#pragma once

#include <QAccessibleWidget>

namespace tavorin {

class MainWindow;

// The panel as assistive tools see it: a clock whose name is the window caption and whose
// description is worked out from the panel state when it is asked for.
class PanelAccessible : public QAccessibleWidget {
 public:
  PanelAccessible(QWidget* panel, const MainWindow& window);
  QString text(QAccessible::Text t) const override;

  // Makes Qt use this interface for the main window's panel. Idempotent.
  static void Install();

 private:
  const MainWindow& window_;
};

}  // namespace tavorin
