// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "FakeClock.h"
#include "IntegerSpinBox.h"
#include "KeyInput.h"
#include "NarrowSans.h"
#include "OffscreenApp.h"
#include "RecordingTimeSetter.h"
#include "SetupDialog.h"

namespace tavorin {
namespace {

// Each test builds its own SetupDialog from the owner's fields, a fake clock and a time setter
// that only records requests.
class SetupDialogTest : public ::testing::Test {
 protected:
  // The application is created before any test body builds a dialog.
  SetupDialogTest() { OffscreenApp(); }

  template <typename Control = QWidget>
  static Control* Find(const SetupDialog& dialog, const char* name) {
    // Searches all descendants, so controls inside the group boxes are found. A missing one fails
    // the test and returns null.
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // Looks up the dialog's integer spin boxes by object name.
  static IntegerSpinBox* Box(const SetupDialog& dialog, const char* name) {
    return Find<IntegerSpinBox>(dialog, name);
  }

  FakeClock clock;  // 10:15:30
  RecordingTimeSetter timeSetter;
  // The form's fields the dialog opens with; the tests set the language, countdown start and sound
  // flags here.
  FormFields owner;
};

TEST_F(SetupDialogTest, OpensWithTheLayoutTheFocusInTheHourBoxAndTheStandardButtons) {
  SetupDialog dialog(owner, clock, timeSetter, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Setupbox");
  EXPECT_EQ(dialog.size(), QSize(312, 152));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  const QRect screen = QApplication::primaryScreen()->geometry();
  // A distance of up to 2 px between the centres allows for rounding when the dialog is centred.
  EXPECT_LE((dialog.geometry().center() - screen.center()).manhattanLength(), 2)
      << "centred on the screen";

  const struct {
    const char* control;
    const char* container;
    // A zero width means only the position is checked; the label must then be sized to its own
    // text.
    QRect geometry;  // labels: only the top-left corner
  } layout[] = {
      {"timeGroup", "Setupbox", {8, 8, 185, 57}},
      {"hourBox", "timeGroup", {8, 24, 41, 22}},
      {"hourUnit", "timeGroup", {56, 32, 0, 0}},
      {"minuteBox", "timeGroup", {88, 24, 41, 22}},
      {"minuteUnit", "timeGroup", {136, 32, 0, 0}},
      {"countdownGroup", "Setupbox", {8, 72, 185, 73}},
      {"countdownBox", "countdownGroup", {8, 16, 73, 22}},
      {"secondsUnit", "countdownGroup", {88, 24, 0, 0}},
      {"readout", "countdownGroup", {8, 48, 0, 0}},
      {"okButton", "Setupbox", {200, 88, 105, 25}},
      {"cancelButton", "Setupbox", {200, 120, 105, 25}},
      {"soundGroup", "Setupbox", {200, 8, 105, 73}},
      {"systemSoundBox", "soundGroup", {8, 16, 89, 17}},
      {"alertSoundBox", "soundGroup", {8, 40, 81, 17}},
  };
  // Korean fits the layout everywhere. In English, in the narrow sans, only "Hour(s)" is wider
  // than its place: the minute box and its unit move right together, and nothing else moves.
  ASSERT_EQ(NarrowSansFamily(), "Liberation Sans Narrow") << "scripts/install-deps.sh test";
  for (const bool hangul : {true, false}) {
    owner.HangulMode = hangul;
    const SetupDialog inLanguage(owner, clock, timeSetter, nullptr);
    EXPECT_EQ(inLanguage.size(), QSize(312, 152));
    // How far English text pushed the minute box right. The check below requires zero for Korean
    // and a positive shift for English.
    const int minuteShift = Find(inLanguage, "minuteBox")->x() - 88;
    EXPECT_EQ(minuteShift > 0, !hangul) << minuteShift;
    for (const auto& l : layout) {
      SCOPED_TRACE(testing::Message() << l.control << (hangul ? " Korean" : " English"));
      QWidget* control = Find(inLanguage, l.control);
      const QString name = QString::fromLatin1(l.control);
      // Only the minute box and minute unit take the shift; every other control must keep its
      // place.
      const QPoint moved(name.startsWith("minute") ? minuteShift : 0, 0);
      EXPECT_EQ(control->parentWidget()->objectName(), l.container);
      if (l.geometry.width() > 0) {
        EXPECT_EQ(control->geometry(), l.geometry.translated(moved));
      } else {
        EXPECT_EQ(control->pos(), l.geometry.topLeft() + moved);
        auto* label = qobject_cast<QLabel*>(control);
        EXPECT_EQ(control->size(), label->sizeHint()) << "sized to its text";
      }
    }
  }

  // The chain must come back to the hour box at the end, so the last entry checks the wrap-around.
  const char* const tabOrder[] = {"hourBox",      "minuteBox",      "countdownBox",  "okButton",
                                  "cancelButton", "systemSoundBox", "alertSoundBox", "hourBox"};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
    QWidget* next = Find(dialog, tabOrder[i - 1])->nextInFocusChain();
    // Skips widgets that pass their focus on or never take it, leaving the next stop Tab would
    // reach.
    while (next->focusProxy() || next->focusPolicy() == Qt::NoFocus)
      next = next->nextInFocusChain();
    // A spin box takes focus in its inner line edit, so the stop is named by the box that holds
    // it.
    if (qobject_cast<QLineEdit*>(next)) next = next->parentWidget();  // a spin box's own editor
    EXPECT_EQ(next->objectName(), tabOrder[i]) << "after " << tabOrder[i - 1];
  }

  EXPECT_EQ(dialog.focusWidget(), Box(dialog, "hourBox"));
  const auto* hourEditor = Box(dialog, "hourBox")->findChild<QLineEdit*>();
  // The hour box opens holding the clock's hour with all its text selected, so typing replaces it.
  EXPECT_EQ(hourEditor->selectedText(), "10");

  auto* ok = Find<QPushButton>(dialog, "okButton");
  auto* cancel = Find<QPushButton>(dialog, "cancelButton");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_FALSE(ok->icon().isNull());
  EXPECT_EQ(cancel->text(), "Cancel");
  EXPECT_FALSE(cancel->icon().isNull());
}

TEST_F(SetupDialogTest, SetUpShowsTheTimeTheStartAndTheReadoutInBothLanguages) {
  const struct {
    std::int32_t start;
    const char* boxText;
    std::int32_t copy;
    const char* korean;
    const char* english;
  } cases[] = {
      {0, "0", 0, "0분 0초", "0Min 0Sec"},  // the assignment leaves "0": set-up's text stays
      {1, "1", 1, "0분 1초", "0 Minute(s) 1 Second(s)"},
      {300, "300", 300, "5분 0초", "5 Minute(s) 0 Second(s)"},
      {599, "599", 599, "9분 59초", "9 Minute(s) 59 Second(s)"},
      {600, "599", 599, "9분 59초", "9 Minute(s) 59 Second(s)"},
      {999, "599", 599, "9분 59초", "9 Minute(s) 59 Second(s)"},
      {-5, "0", -5, "0분 251초", "0Min 251Sec"},
      {-99, "0", -99, "255분 217초", "255Min 217Sec"},
  };
  clock.now = {2026, 12, 17, 7, 4, 59, 999};
  for (const auto& c : cases) {
    for (const bool hangul : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.start << (hangul ? " Korean" : " English"));
      // Designated initialisation resets every other field, so the system sound starts off.
      owner = {.CountdownStart = c.start, .HangulMode = hangul, .AlertSoundOn = true};
      SetupDialog dialog(owner, clock, timeSetter, nullptr);
      EXPECT_EQ(Box(dialog, "hourBox")->Text(), "7");
      EXPECT_EQ(Box(dialog, "minuteBox")->Text(), "4");
      EXPECT_EQ(Box(dialog, "countdownBox")->Text(), c.boxText);
      EXPECT_EQ(dialog.Values().CountdownStart, c.copy);
      EXPECT_EQ(Find<QLabel>(dialog, "readout")->text(),
                QString::fromUtf8(hangul ? c.korean : c.english));
      EXPECT_FALSE(Find<QCheckBox>(dialog, "systemSoundBox")->isChecked());
      EXPECT_TRUE(Find<QCheckBox>(dialog, "alertSoundBox")->isChecked());
      EXPECT_FALSE(dialog.Values().SystemSoundOn);
      EXPECT_TRUE(dialog.Values().AlertSoundOn);
    }
  }
}

TEST_F(SetupDialogTest, ControlsFollowTheirContainersFontUntilTheyHaveTheirOwn) {
  const QColor darkBlue(0, 0, 50);
  const QColor red(255, 0, 0);
  const QColor plain = QApplication::palette().color(QPalette::WindowText);
  const QColor plainText = QApplication::palette().color(QPalette::Text);
  const struct {
    const char* control;
    int koreanSize;
    int englishSize;
    QPalette::ColorRole role;
    QColor colour;
    const char* korean;
    const char* english;
  } cases[] = {
      {"timeGroup", 10, 9, QPalette::WindowText, darkBlue, "현재 시간 설정", "Set Present Time"},
      {"countdownGroup", 10, 9, QPalette::WindowText, plain, "카운트다운 시작 지정",
       "Define C-Down Start Pos."},
      {"soundGroup", 10, 9, QPalette::WindowText, plain, "소리 설정", "Sounds"},
      {"hourUnit", 12, 9, QPalette::WindowText, darkBlue, "시", "Hour(s)"},
      {"minuteUnit", 12, 9, QPalette::WindowText, darkBlue, "분", "Minute(s)"},
      {"secondsUnit", 12, 9, QPalette::WindowText, plain, "초 (0..599)", "second(s)(0..599)"},
      {"systemSoundBox", 10, 9, QPalette::WindowText, plain, "동작음", "System sound"},
      {"alertSoundBox", 10, 9, QPalette::WindowText, plain, "경고음", "Alert sound"},
      {"hourBox", 10, 9, QPalette::Text, darkBlue, "", ""},
      {"minuteBox", 10, 9, QPalette::Text, darkBlue, "", ""},
      {"countdownBox", 10, 9, QPalette::Text, plainText, "", ""},
      {"readout", 11, 11, QPalette::WindowText, red, "", ""},
      {"okButton", 8, 8, QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText),
       "OK", "OK"},
      {"cancelButton", 8, 8, QPalette::ButtonText,
       QApplication::palette().color(QPalette::ButtonText), "Cancel", "Cancel"},
  };
  for (const bool hangul : {true, false}) {
    owner.HangulMode = hangul;
    SetupDialog dialog(owner, clock, timeSetter, nullptr);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.control << (hangul ? " Korean" : " English"));
      QWidget* control = Find(dialog, c.control);
      // The expected point size depends on the language: each control follows its container's font
      // unless it has one of its own.
      EXPECT_EQ(control->font().pointSize(), hangul ? c.koreanSize : c.englishSize);
      EXPECT_EQ(control->palette().color(c.role), c.colour);
      const QString caption = QString::fromUtf8(hangul ? c.korean : c.english);
      // Empty captions mark controls whose text depends on the clock or the owner and is not
      // checked here.
      if (caption.isEmpty()) continue;
      if (auto* group = qobject_cast<QGroupBox*>(control))
        EXPECT_EQ(group->title(), caption);
      else if (auto* label = qobject_cast<QLabel*>(control))
        EXPECT_EQ(label->text(), caption);
      else
        EXPECT_EQ(static_cast<QAbstractButton*>(control)->text(), caption);
    }
  }
}

TEST_F(SetupDialogTest, OkSetsTheClockOnlyWhenTheHourOrMinuteChangedAndIsInRange) {
  // `typing` goes to the boxes in turn ("hour:<text>", "minute:<text>", separated by spaces), each
  // over its selected text; then time moves to `atPress` and Enter presses OK.
  const LocalDateTime atPress{2026, 12, 18, 11, 2, 42, 123};
  const struct {
    const char* typing;
    bool sets;
    std::uint16_t hour, minute;
  } cases[] = {
      {"", false, 0, 0},           {"hour:11 hour:10", false, 0, 0},
      {"minute:40", true, 10, 40}, {"hour:0 minute:0", true, 0, 0},
      {"hour:23", true, 23, 15},   {"hour:24", false, 0, 0},
      {"minute:60", false, 0, 0},  {"hour:-1", false, 0, 0},
      {"hour:-", true, 0, 15},  // no whole number: the lower bound
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typing);
    clock.now = {2026, 12, 17, 10, 15, 30, 0};
    timeSetter.requested.clear();
    SetupDialog dialog(owner, clock, timeSetter, nullptr);
    dialog.show();
    IntegerSpinBox* typedInto = Box(dialog, "hourBox");
    // SkipEmptyParts makes the empty case type nothing, leaving Enter to go to the hour box.
    for (const QString& step : QString::fromLatin1(c.typing).split(u' ', Qt::SkipEmptyParts)) {
      // section splits at the first colon, so "hour:-1" gives the box "hour" and the text "-1".
      const auto [box, text] = std::pair(step.section(u':', 0, 0), step.section(u':', 1));
      typedInto = Box(dialog, box == u"hour" ? "hourBox" : "minuteBox");
      typedInto->selectAll();
      TypeText(typedInto, text);
    }
    clock.now = atPress;
    // Enter in a spin box reaches the default OK button, which accepts even when nothing is set.
    PressKey(typedInto, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    if (!c.sets) {
      EXPECT_TRUE(timeSetter.requested.empty());
      continue;
    }
    LocalDateTime expected = atPress;
    expected.hour = c.hour;
    expected.minute = c.minute;
    // Exactly one request is expected.
    EXPECT_EQ(timeSetter.requested, std::vector<LocalDateTime>{expected});
  }
}

TEST_F(SetupDialogTest, CancelEscapeAndTheCloseBoxLeaveTheClockButKeepTheTypedValues) {
  // The three ways of closing: the Cancel button, Escape in a box, and the window's close box.
  const std::function<void(SetupDialog&)> closes[] = {
      [](SetupDialog& d) { Find<QPushButton>(d, "cancelButton")->click(); },
      [](SetupDialog& d) { PressKey(Box(d, "countdownBox"), Qt::Key_Escape); },
      [](SetupDialog& d) { d.close(); },
  };
  for (const auto& close : closes) {
    SetupDialog dialog(owner, clock, timeSetter, nullptr);
    dialog.show();
    // Activating the window lets setFocus take effect offscreen.
    QApplication::setActiveWindow(&dialog);
    Box(dialog, "minuteBox")->selectAll();
    TypeText(Box(dialog, "minuteBox"), QStringLiteral("45"));
    // Toggles the system sound on, since the default owner starts with it off.
    Find<QCheckBox>(dialog, "systemSoundBox")->click();
    IntegerSpinBox* countdown = Box(dialog, "countdownBox");
    countdown->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(countdown->hasFocus());
    countdown->selectAll();
    TypeText(countdown, QStringLiteral("999"));  // the focus stays in the box: not limited
    close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(timeSetter.requested.empty());
    // A rejected dialog still reports what was typed. 999 is not limited to 599 because the focus
    // never left the box.
    EXPECT_EQ(dialog.Values().CountdownStart, 999);
    EXPECT_TRUE(dialog.Values().SystemSoundOn);
    // 999 seconds is 16 minutes and 39 seconds, shown in English because the default owner is not
    // in Hangul mode.
    EXPECT_EQ(Find<QLabel>(dialog, "readout")->text(), "16 Minute(s) 39 Second(s)");
  }
}

}  // namespace
}  // namespace tavorin
