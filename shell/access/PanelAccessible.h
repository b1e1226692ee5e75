#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <functional>

namespace tavorin {

// The panel as assistive tools see it: a clock whose name and description are asked of the
// window that shows it each time a tool reads them.
class PanelAccessible : public QAccessibleWidget {
 public:
  PanelAccessible(QWidget* panel, std::function<QString()> name,
                  std::function<QString()> description);
  QString text(QAccessible::Text t) const override;

 private:
  std::function<QString()> name_;
  std::function<QString()> description_;
};

}  // namespace tavorin
