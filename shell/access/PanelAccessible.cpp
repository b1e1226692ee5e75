#include "PanelAccessible.h"

#include <utility>

namespace tavorin {

PanelAccessible::PanelAccessible(QWidget* panel, std::function<QString()> name,
                                 std::function<QString()> description)
    : QAccessibleWidget(panel, QAccessible::Clock),
      name_(std::move(name)),
      description_(std::move(description)) {}

QString PanelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return name_();
    case QAccessible::Description:
      return description_();
    default:
      return QAccessibleWidget::text(t);
  }
}

}  // namespace tavorin
