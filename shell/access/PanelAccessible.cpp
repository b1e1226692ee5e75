// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelAccessible.h"

#include <optional>
#include <utility>

#include "FaceKeys.h"
#include "PanelDescription.h"

namespace tavorin {
namespace {

// Panel order; the action names, their order and the key each action shows all come from this
// list.
constexpr TPanelMode kFaces[] = {mdStop, mdSlow, mdNormal, mdRacing};

// The face an action name stands for, or none.
std::optional<TPanelMode> FaceNamed(const QString& name) {
  // Matches a face's own word, which is the same in both menu languages, so a name from either
  // language finds its face.
  for (TPanelMode face : kFaces)
    if (name == FaceName(face)) return face;
  return std::nullopt;
}

}  // namespace

// The news is registered with Qt's accessibility cache here, and the cache then owns it; its id is
// kept so that the destructor can remove it.
PanelAccessible::PanelAccessible(QWidget* panel, std::function<QString()> name,
                                 std::function<QString()> description,
                                 std::function<void(TPanelMode)> press)
    // Qt's Clock role reaches AT-SPI as "unknown"; a panel is what screen readers name it.
    : QAccessibleWidget(panel, QAccessible::Pane),
      name_(std::move(name)),
      description_(std::move(description)),
      press_(std::move(press)),
      news_(new PanelNews(panel)),
      newsId_(QAccessible::registerAccessibleInterface(news_)) {}

PanelAccessible::~PanelAccessible() {
  // Removes the news through its id, since the cache owns it.
  QAccessible::deleteAccessibleInterface(newsId_);
}

void PanelAccessible::Announce() {
  // The description is asked for at this moment, so the news carries what the panel shows now.
  news_->Show(description_());
}

QAccessibleInterface* PanelAccessible::child(int index) const {
  // The news is the only child, at index 0, matching childCount() of 1.
  return index == 0 ? news_ : nullptr;
}

int PanelAccessible::indexOfChild(const QAccessibleInterface* child) const {
  return child == news_ ? 0 : -1;
}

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

QStringList PanelAccessible::actionNames() const {
  QStringList names;
  for (TPanelMode face : kFaces) names << FaceName(face);
  return names;
}

QString PanelAccessible::localizedActionName(const QString& name) const {
  // The faces' own words, in either menu language.
  return name;
}

QString PanelAccessible::localizedActionDescription(const QString& name) const {
  // Only a face's name gets a description, which is the name itself; any other name gets an empty
  // string.
  return FaceNamed(name) ? name : QString();
}

QStringList PanelAccessible::keyBindingsForAction(const QString& name) const {
  const std::optional<TPanelMode> face = FaceNamed(name);
  if (!face) return {};
  // A face's digit key, e.g. "4" for RACING.
  return {FaceKeyName(*face)};
}

void PanelAccessible::doAction(const QString& name) {
  // A name that is no face's does nothing.
  if (const std::optional<TPanelMode> face = FaceNamed(name)) press_(*face);
}

}  // namespace tavorin
