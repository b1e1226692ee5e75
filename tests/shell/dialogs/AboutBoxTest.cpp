// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "AboutBox.h"
#include "HangulSerif.h"
#include "OffscreenApp.h"

namespace tavorin {
namespace {

// Each test builds its own AboutBox; the fixture only keeps the offscreen application alive and
// offers a lookup of the box's controls by object name.
class AboutBoxTest : public ::testing::Test {
 protected:
  // findChild searches all descendants, so controls inside the frame are found too. A missing
  // control fails the test but still returns null, so callers assert before touching it.
  template <typename T = QWidget>
  static T* Control(const AboutBox& box, const char* name) {
    T* control = box.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // Reached before any test body runs, so the application exists before each AboutBox is built.
  QApplication& app = OffscreenApp();
};

TEST_F(AboutBoxTest, ControlsSitWhereTheLayoutPutsThem) {
  const AboutBox box(false, nullptr);
  // The dialog's size is fixed, so equal minimum and maximum sizes are what make it fixed.
  EXPECT_EQ(box.size(), QSize(297, 197));
  EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "fixed size";
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
  const Qt::WindowFlags flags = box.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

  // Each control's name, the object name of its parent, and its place in that parent's
  // coordinates.
  const struct {
    const char* name;
    const char* container;
    QRect place;  // width and height 0: the control sizes itself to its text
  } controls[] = {
      {"okButton", "AboutBox", {111, 172, 75, 25}}, {"frame", "AboutBox", {8, 8, 281, 161}},
      {"picture", "frame", {8, 8, 94, 80}},         {"nameLine", "frame", {112, 16, 0, 0}},
      {"makerLine", "frame", {112, 40, 0, 0}},      {"mailLine", "frame", {144, 56, 0, 0}},
      {"dateLine", "frame", {144, 72, 0, 0}},       {"toolLine", "frame", {8, 96, 0, 0}},
      {"rightsLine", "frame", {8, 112, 0, 0}},      {"phoneLine", "frame", {8, 128, 0, 0}},
      {"affiliationLine", "frame", {8, 144, 0, 0}}, {"birthdayNote", "frame", {104, 56, 177, 105}},
  };
  for (const auto& c : controls) {
    const QWidget* control = Control(box, c.name);
    ASSERT_NE(control, nullptr);
    // The entry "AboutBox" means the dialog itself is the parent, so the dialog carries that
    // object name.
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(c.container)) << c.name;
    // A zero width means only the position is fixed; the control must then be a non-empty label
    // whose size equals its own size hint.
    if (c.place.width() == 0) {
      EXPECT_EQ(control->pos(), c.place.topLeft()) << c.name;
      const auto* label = qobject_cast<const QLabel*>(control);
      ASSERT_NE(label, nullptr) << c.name;
      EXPECT_FALSE(label->text().isEmpty()) << c.name;
      EXPECT_EQ(control->size(), control->sizeHint()) << c.name << " sized to its text";
    } else {
      EXPECT_EQ(control->geometry(), c.place) << c.name;
    }
  }
  EXPECT_EQ(Control<QLabel>(box, "nameLine")->text(), QString::fromUtf8("ZOTA 시계 버전 1.00"));
  EXPECT_EQ(Control<QLabel>(box, "makerLine")->text(), QString::fromUtf8("제작:DORVAL"));
  // Only the ending of the address is fixed here.
  EXPECT_TRUE(Control<QLabel>(box, "mailLine")->text().endsWith(QStringLiteral("@example.org")));
  // The suffix is built from QT_VERSION_STR, the Qt this test was compiled against.
  EXPECT_TRUE(
      Control<QLabel>(box, "toolLine")->text().endsWith(QStringLiteral(" · Qt " QT_VERSION_STR)));
  // As the default button, OK is what Enter presses in the last test.
  EXPECT_TRUE(Control<QPushButton>(box, "okButton")->isDefault());
}

TEST_F(AboutBoxTest, NameAndMakerInAHangulSerifTheRestInTheDialogFont) {
  const AboutBox box(false, nullptr);
  // The dialog's own font is read at run time, so the expectation follows whatever default the
  // platform gives.
  const QString dialogFamily = box.font().family();
  const struct {
    const char* name;
    QString family;
    int points;
    bool bold;
  } fonts[] = {
      {"nameLine", HangulSerifFamily(), 13, true},  {"makerLine", HangulSerifFamily(), 10, false},
      {"affiliationLine", dialogFamily, 10, false}, {"mailLine", dialogFamily, 8, false},
      {"dateLine", dialogFamily, 8, false},         {"toolLine", dialogFamily, 8, false},
      {"rightsLine", dialogFamily, 8, false},       {"phoneLine", dialogFamily, 8, false},
      {"okButton", dialogFamily, 8, false},
  };
  for (const auto& f : fonts) {
    const QFont font = Control(box, f.name)->font();
    EXPECT_EQ(font.family(), f.family) << f.name;
    EXPECT_EQ(font.pointSize(), f.points) << f.name;
    EXPECT_EQ(font.bold(), f.bold) << f.name;
  }
  // QFontInfo reports the family actually matched, which may differ from the requested one when it
  // is not installed.
  const QString serif = QFontInfo(Control(box, "nameLine")->font()).family();
  // A serif without the Korean writing system would draw the name and maker lines with substituted
  // glyphs; the message names the font package to install.
  EXPECT_TRUE(QFontDatabase::writingSystems(serif).contains(QFontDatabase::Korean))
      << serif.toStdString() << " has no Hangul: install fonts-nanum";
}

TEST_F(AboutBoxTest, NoteShowsOnlyOnTheBirthdayReadOnlyScrollingAndEveryLineFits) {
  // Both days are checked: the note must be hidden and disabled on an ordinary day, and only its
  // absence is checked then.
  for (const bool birthday : {false, true}) {
    AboutBox box(birthday, nullptr);
    // The box is shown because isVisible is false for any widget whose window was never shown.
    box.show();
    auto* note = Control<QPlainTextEdit>(box, "birthdayNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->isVisible(), birthday);
    EXPECT_EQ(note->isEnabled(), birthday);
    EXPECT_EQ(Control(box, "mailLine")->isVisible(), true);
    if (!birthday) continue;

    EXPECT_TRUE(note->isReadOnly());
    EXPECT_EQ(note->font().pointSize(), 10);
    EXPECT_EQ(note->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // A positive scroll-bar maximum means the text is taller than the note's viewport.
    EXPECT_GT(note->verticalScrollBar()->maximum(), 0) << "the note is longer than the memo";
    EXPECT_EQ(note->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // No line of the note needs wrapping at this width.
    const QFontMetrics metrics(note->font());
    // The width a line may use is the viewport minus the document margin on each side. If every
    // line fits, WidgetWidth wrapping never breaks one.
    const qreal room = note->viewport()->width() - 2 * note->document()->documentMargin();
    for (const QString& line : note->toPlainText().split(QLatin1Char('\n')))
      EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
    const QString before = note->toPlainText();
    // A printable key press is sent to the viewport; a read-only note must leave its text
    // unchanged.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(note->viewport(), &typed);
    EXPECT_EQ(note->toPlainText(), before) << "the note cannot be edited";
  }
}

TEST_F(AboutBoxTest, FrameIsASunkenBevelAroundARaisedOne) {
  const AboutBox box(false, nullptr);
  QWidget* frame = Control(box, "frame");
  // grab paints the frame offscreen, so the check reads the pixels as drawn.
  const QImage look = frame->grab().toImage();
  const QPalette& colours = frame->palette();
  const int right = look.width() - 1, bottom = look.height() - 1;
  // The outer ring is dark at top-left and light at bottom-right, a sunken edge. The ring one
  // pixel inside is reversed, a raised edge.
  EXPECT_EQ(look.pixel(0, 0), colours.color(QPalette::Dark).rgb()) << "outer, lowered";
  EXPECT_EQ(look.pixel(right, bottom), colours.color(QPalette::Light).rgb()) << "outer, lowered";
  EXPECT_EQ(look.pixel(1, 1), colours.color(QPalette::Light).rgb()) << "inner, raised";
  EXPECT_EQ(look.pixel(right - 1, bottom - 1), colours.color(QPalette::Dark).rgb())
      << "inner, raised";
  // A point inside both bevels shows the palette's Window colour.
  EXPECT_EQ(look.pixel(40, 100), colours.color(QPalette::Window).rgb()) << "the dialog's colour";
}

TEST_F(AboutBoxTest, OkByClickOrEnterClosesTheBox) {
  // The box must close with an Accepted result both ways: by a mouse click and by Enter.
  for (const bool byEnter : {false, true}) {
    AboutBox box(false, nullptr);
    box.show();
    // Lets the show complete so the focus is assigned before focusWidget is checked.
    QApplication::processEvents();
    auto* ok = Control<QPushButton>(box, "okButton");
    EXPECT_EQ(box.focusWidget(), ok) << "OK has the focus when the box opens";
    if (byEnter) {
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      // Enter goes to whatever holds the focus, which the check above requires to be OK.
      QApplication::sendEvent(box.focusWidget(), &enter);
    } else {
      ok->click();
    }
    EXPECT_FALSE(box.isVisible()) << (byEnter ? "Enter" : "click");
    EXPECT_EQ(box.result(), QDialog::Accepted);
  }
}

}  // namespace
}  // namespace tavorin
