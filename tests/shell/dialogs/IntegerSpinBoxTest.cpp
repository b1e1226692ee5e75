// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFocusEvent>
#include <QStringList>

#include "IntegerSpinBox.h"
#include "KeyInput.h"
#include "OffscreenApp.h"

namespace tavorin {
namespace {

// What a user does to the box, one word each: "type:<chars>", "paste:<chars>" (Ctrl+V), "up",
// "down", "back" (Backspace), "leave" (Tab to another control), "away" (the window loses the
// keyboard), "popup" (a popup such as the box's context menu takes the keyboard), "set:<n>" (an
// assignment from code).
void Do(IntegerSpinBox& box, const QString& step) {
  if (step.startsWith(u"type:")) {
    TypeText(&box, step.mid(5));
  } else if (step.startsWith(u"paste:")) {
    QGuiApplication::clipboard()->setText(step.mid(6));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(&box, &paste);
  } else if (step == u"up") {
    PressKey(&box, Qt::Key_Up);
  } else if (step == u"down") {
    PressKey(&box, Qt::Key_Down);
  } else if (step == u"back") {
    PressKey(&box, Qt::Key_Backspace);
  } else if (step == u"leave" || step == u"away" || step == u"popup") {
    QFocusEvent out(QEvent::FocusOut, step == u"leave"  ? Qt::TabFocusReason
                                      : step == u"away" ? Qt::ActiveWindowFocusReason
                                                        : Qt::PopupFocusReason);
    QApplication::sendEvent(&box, &out);
  } else if (step.startsWith(u"set:")) {
    box.SetValue(step.mid(4).toLongLong());
  } else {
    FAIL() << "unknown step " << step.toStdString();
  }
}

TEST(IntegerSpinBoxTest, KeysArrowsFocusAndAssignmentsGiveTextValueAndChangeRuns) {
  OffscreenApp();
  const struct {
    int minimum, maximum, maxLength;
    const char* steps;
    const char* text;
    int value;
    int changes;
  } cases[] = {
      // Typing is not limited to the bounds; the text replaces the selected "0".
      {0, 23, 0, "type:12", "12", 12, 2},
      {0, 23, 0, "type:99", "99", 99, 2},
      {0, 599, 3, "type:-99", "-99", -99, 3},
      {0, 23, 0, "type:+7", "+7", 7, 2},
      // Texts that are no whole number read as the lower bound.
      {0, 23, 0, "type:-", "-", 0, 1},
      {0, 23, 0, "type:5.5", "5.5", 0, 3},
      {0, 23, 0, "type:7 back", "", 0, 2},
      {0, 23, 0, "type:99999999999", "99999999999", 0, 11},
      // Other printable characters are refused and change nothing.
      {0, 23, 0, "type:x", "0", 0, 0},
      {0, 23, 0, "type:1a2", "12", 12, 2},
      {0, 23, 0, "type:2_ type:,", "2", 2, 1},
      // Digits of other scripts too, typed or pasted: the box would show one number and hold
      // another.
      {0, 599, 3, "type:\uFF13\uFF10", "0", 0, 0},
      {0, 599, 3, "type:\u0663\u0660", "0", 0, 0},
      {0, 599, 3, "paste:\uFF13\uFF10", "0", 0, 0},
      {0, 599, 3, "paste:\u0663\u0660", "0", 0, 0},
      {0, 599, 3, "paste:30", "30", 30, 1},
      // At most three characters where the box says so.
      {0, 599, 3, "type:1234", "123", 123, 3},
      // Leaving the box limits to the nearest bound; losing the keyboard to another window or
      // to a popup does not.
      {0, 23, 0, "type:99 leave", "23", 23, 3},
      {0, 599, 3, "type:-5 leave", "0", 0, 3},
      {0, 23, 0, "type:12 leave", "12", 12, 2},
      {0, 23, 0, "type:- leave", "-", 0, 1},
      {0, 599, 3, "type:999 away", "999", 999, 3},
      {0, 23, 0, "type:99 popup", "99", 99, 2},
      // Arrows and Up/Down step by one and stop at the bounds without a change run.
      {0, 23, 0, "set:22 up up up", "23", 23, 2},
      {0, 59, 0, "set:59 up", "59", 59, 1},
      {0, 599, 3, "set:599 up", "599", 599, 1},
      {0, 23, 0, "down down", "0", 0, 0},
      {0, 23, 0, "set:5 down", "4", 4, 2},
      {0, 23, 0, "type:30 up", "23", 23, 3},
      {0, 23, 0, "type:- up", "1", 1, 2},
      // Assignments limit, and run the change rule only when the text changes.
      {0, 23, 0, "set:0", "0", 0, 0},
      {0, 23, 0, "set:-4", "0", 0, 0},
      {0, 23, 0, "set:99", "23", 23, 1},
      {0, 599, 3, "set:300 set:300", "300", 300, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    IntegerSpinBox box(c.minimum, c.maximum);
    if (c.maxLength) box.SetMaxLength(c.maxLength);
    box.selectAll();
    int changes = 0;
    QObject::connect(&box, &IntegerSpinBox::changed, [&] { ++changes; });
    for (const QString& step : QString::fromUtf8(c.steps).split(u' ')) Do(box, step);
    EXPECT_EQ(box.Text(), QString::fromLatin1(c.text));
    EXPECT_EQ(box.Value(), c.value);
    EXPECT_EQ(changes, c.changes);
  }
}

}  // namespace
}  // namespace tavorin
