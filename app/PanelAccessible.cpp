/*
 * Exposes the main window's panel to assistive tools: a factory recognises the panel view and
 * wraps it, the wrapper reads name and description from the window when asked, and Install
 * registers the factory once.
 */
#include "PanelAccessible.h"

#include "MainWindow.h"
#include "PanelDescription.h"

namespace tavorin {
namespace {

QAccessibleInterface* CreateForPanel(const QString&, QObject* object) {
  auto* view = qobject_cast<PanelView*>(object);
  if (!view) return nullptr;
  auto* window = qobject_cast<MainWindow*>(view->parentWidget());
  // Only the view that is the window's own Panel is wrapped; any other PanelView gets nullptr,
  // leaving it to Qt's other factories.
  if (!window || window->Panel() != view) return nullptr;
  return new PanelAccessible(view, *window);
}

}  // namespace

PanelAccessible::PanelAccessible(QWidget* panel, const MainWindow& window)
    : QAccessibleWidget(panel, QAccessible::Clock), window_(window) {}

QString PanelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return window_.windowTitle();
    case QAccessible::Description:
      return DescribePanel(window_.Core().State(), window_.FieldsShown());
    default:
      return QAccessibleWidget::text(t);
  }
}

void PanelAccessible::Install() {
  // A function-local static is initialised once, so repeated Install calls register the factory
  // only on the first.
  static const bool installed = [] {
    QAccessible::installFactory(&CreateForPanel);
    return true;
  }();
  (void)installed;
}

}  // namespace tavorin
