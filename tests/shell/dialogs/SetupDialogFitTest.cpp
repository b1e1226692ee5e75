// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Every text of the Setup dialog shows whole and no control covers another, in both languages.
// This executable runs once at scale factor 1 and once at 2 (QT_SCALE_FACTOR, set by ctest).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>

#include "FakeClock.h"
#include "IntegerSpinBox.h"
#include "KeyInput.h"
#include "NarrowSans.h"
#include "OffscreenApp.h"
#include "RecordingTimeSetter.h"
#include "SetupDialog.h"

namespace tavorin {
namespace {

// What a control shows of its text: the advance of the text against the width it has for it.
struct Room {
  QString text;
  int needs = 0;
  int has = 0;
};

Room RoomOf(QWidget* control) {
  const QFontMetrics metrics(control->font());
  if (auto* group = qobject_cast<QGroupBox*>(control)) {
    // The caption starts 6 px in, with 2 px of the frame's gap on either side.
    return {group->title(), 6 + 2 + metrics.horizontalAdvance(group->title()) + 2, group->width()};
  }
  if (auto* label = qobject_cast<QLabel*>(control))
    return {label->text(), metrics.horizontalAdvance(label->text()), label->width()};
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return {box->text(), metrics.horizontalAdvance(box->text()), text.width()};
  }
  if (auto* button = qobject_cast<QPushButton*>(control))
    return {button->text(), button->sizeHint().width(), button->width()};
  // A spin box: its editor shows the text whole when neither end of it is scrolled out of sight.
  auto* editor = control->findChild<QLineEdit*>();
  const int middle = editor->height() / 2;
  const bool whole =
      editor->cursorPositionAt({0, middle}) == 0 &&
      editor->cursorPositionAt({editor->width() - 1, middle}) == editor->text().size();
  const int needs = metrics.horizontalAdvance(editor->text());
  return {editor->text(), needs, whole ? editor->width() : 0};
}

// Each control of `container` shows its text whole, lies inside the container's frame and covers
// no other.
void ExpectEachWholeAndApart(const QWidget& container) {
  const QRect inside = qobject_cast<const QGroupBox*>(&container)
                           ? container.rect().adjusted(1, 0, -1, -1)
                           : container.rect();
  const QList<QWidget*> controls = container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    const Room room = RoomOf(controls[i]);
    EXPECT_LE(room.needs, room.has)
        << qPrintable(controls[i]->objectName()) << " \"" << qPrintable(room.text) << "\"";
    const QRect place = controls[i]->geometry();
    EXPECT_TRUE(inside.contains(place)) << qPrintable(controls[i]->objectName())
                                        << " reaches out of " << qPrintable(container.objectName());
    for (qsizetype j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(place.intersects(controls[j]->geometry()))
          << qPrintable(controls[i]->objectName()) << " covers "
          << qPrintable(controls[j]->objectName());
  }
}

void ExpectEveryTextWhole(const SetupDialog& dialog) {
  ExpectEachWholeAndApart(dialog);
  for (const QGroupBox* group : dialog.findChildren<QGroupBox*>()) ExpectEachWholeAndApart(*group);
}

class SetupDialogFitTest : public ::testing::Test {
 protected:
  SetupDialogFitTest() { OffscreenApp(); }

  FakeClock clock;
  RecordingTimeSetter timeSetter;
  FormFields owner;
};

TEST_F(SetupDialogFitTest, EveryTextWholeInBothLanguagesWhateverTheReadoutShows) {
  const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
  ASSERT_EQ(NarrowSansFamily(), "Liberation Sans Narrow") << "scripts/install-deps.sh test";
  clock.now = {2026, 12, 17, 23, 59, 0, 0};  // the widest hour and minute
  for (const bool hangul : {true, false}) {
    SCOPED_TRACE(hangul ? "Korean" : "English");
    owner.HangulMode = hangul;
    {
      SetupDialog dialog(owner, clock, timeSetter, nullptr);
      ASSERT_EQ(dialog.devicePixelRatio(), scale) << "QT_SCALE_FACTOR did not take";
      EXPECT_EQ(dialog.findChild<QLabel*>("hourUnit")->font().family(),
                hangul ? QApplication::font().family() : NarrowSansFamily());
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      // Every start the box takes as typed ("-99" to "999"), shown at once in the readout.
      auto* countdown = dialog.findChild<IntegerSpinBox*>("countdownBox");
      countdown->setFocus(Qt::TabFocusReason);
      for (int typed = -99; typed <= 999; ++typed) {
        SCOPED_TRACE(typed);
        countdown->selectAll();
        TypeText(countdown, QString::number(typed));
        ExpectEveryTextWhole(dialog);
        if (HasFailure()) return;
      }
    }
    // A negative start from the main window: set-up's readout with byte-sized numbers.
    for (const int start : {-1, -5, -60, -99}) {
      SCOPED_TRACE(start);
      owner.CountdownStart = start;
      const SetupDialog dialog(owner, clock, timeSetter, nullptr);
      ExpectEveryTextWhole(dialog);
    }
  }
}

}  // namespace
}  // namespace tavorin
