// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <array>
#include <memory>

#include "FakeClock.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "OffscreenApp.h"
#include "PopupMenu.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

// Each test gets a fresh main window built on a fake clock and on recording cue and time-setter
// objects, so no real clock or sound is touched.
class PopupMenuTest : public ::testing::Test {
 protected:
  // Triggers the action directly, as a click on the item would, without opening the menu.
  void Choose(PopupItem item) { PopupItemAt(MainWindowPeer(form).PopupMenu(), item)->trigger(); }

  // Members are built in declaration order, so the application and everything the window is
  // constructed with exist before `form`.
  QApplication& app = OffscreenApp();  // before the window below
  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
  MainWindow form{clock, cues, timeSetter};
  // Gives the tests access to the window's menu and on-top state.
  MainWindowPeer peer{form};
};

// What the menu and title must show in one language: nine captions in menu order, with "-" marking
// a separator.
struct LanguageLook {
  std::array<const char*, 9> captions;
  bool hangulChecked;
  bool englishChecked;
  const char* ordinaryCaption;
  const char* birthdayCaption;
};

const LanguageLook kKorean = {{"소개(&A)", "항상 화면 위로 (&T)", "-", "설정 (&S)", "-",
                               "한글 메뉴 (&H)", "&English menu", "-", "닫기 (&C)"},
                              true,
                              false,
                              "ZOTA 시계",
                              "오늘은 DORVAL(tavorin)의 생일!!!"};
const LanguageLook kEnglish = {{"&About...", "Always On the &Top", "-", "&Setup", "-",
                                "&Hangul Menu", "&English menu", "-", "&Close"},
                               false,
                               true,
                               "ZOTA CLOCK",
                               "HAPPY BIRTHDAY TO DORVAL(tavorin)"};

// `step` labels each failure with the point in the test where the check ran.
void ExpectLook(MainWindow& form, const LanguageLook& look, const char* step) {
  const QList<QAction*> items = MainWindowPeer(form).PopupMenu().actions();
  ASSERT_EQ(items.size(), 9) << step;
  for (int i = 0; i < 9; ++i) {
    const bool separator = QString::fromUtf8(look.captions[i]) == QLatin1String("-");
    EXPECT_EQ(items[i]->isSeparator(), separator) << step << ", item " << i;
    // A separator has no text of its own: some styles would draw it beside the line.
    EXPECT_EQ(items[i]->text(), separator ? QString() : QString::fromUtf8(look.captions[i]))
        << step << ", item " << i;
  }
  // PopupItem values index the action list directly.
  EXPECT_EQ(items[kHangulItem]->isChecked(), look.hangulChecked) << step;
  EXPECT_EQ(items[kEnglishItem]->isChecked(), look.englishChecked) << step;
  // The expected title depends on the form's birthday flag, so the same look serves both kinds of
  // day.
  EXPECT_EQ(form.windowTitle().toStdString(),
            form.Fields().IsBirthday ? look.birthdayCaption : look.ordinaryCaption)
      << step;
}

TEST_F(PopupMenuTest, LanguageSwitchesBothWaysAndBack) {
  ExpectLook(form, kKorean, "start-up");
  Choose(kEnglishItem);
  ExpectLook(form, kEnglish, "English");
  EXPECT_FALSE(form.Fields().HangulMode);
  // Choosing the already checked language must keep it, not toggle back.
  Choose(kEnglishItem);
  ExpectLook(form, kEnglish, "English again");
  Choose(kHangulItem);
  ExpectLook(form, kKorean, "back to Korean");
  EXPECT_TRUE(form.Fields().HangulMode);
}

// The menu is drawn under every installed style next to a plain QMenu with the same texts and
// check states. Equal images mean its separators look exactly like the toolkit's own.
TEST_F(PopupMenuTest, SeparatorsArePlainLinesInEveryStyle) {
  QMenu& menu = peer.PopupMenu();
  for (const QString& styleName : QStyleFactory::keys()) {
    // setStyle does not take ownership, so the style is owned here. `plain` is declared after it
    // and is destroyed first.
    const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    // The same items, with the toolkit's own separators.
    QMenu plain;
    for (const QAction* item : menu.actions()) {
      if (item->isSeparator()) {
        plain.addSeparator();
        continue;
      }
      QAction* copy = plain.addAction(item->text());
      copy->setCheckable(item->isCheckable());
      copy->setChecked(item->isChecked());
    }
    for (QMenu* laidOut : {&menu, &plain}) {
      laidOut->setStyle(style.get());
      // Both menus are laid out again under the new style before they are grabbed, so their sizes
      // match.
      laidOut->resize(laidOut->sizeHint());
    }
    EXPECT_EQ(menu.grab().toImage(), plain.grab().toImage()) << styleName.toStdString();
    // The application style is restored before this iteration's style is destroyed, so the menu
    // never keeps a destroyed style.
    menu.setStyle(QApplication::style());
  }
}

TEST_F(PopupMenuTest, OnTheBirthdayTheSwitchShowsTheGreetingInTheNewLanguage) {
  // A moment the form counts as the birthday; Tick makes the form read it.
  clock.now = {2027, 4, 22, 9, 0, 0, 0};
  form.Tick();
  ASSERT_TRUE(form.Fields().IsBirthday);
  Choose(kEnglishItem);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(kEnglish.birthdayCaption));
  Choose(kHangulItem);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8(kKorean.birthdayCaption));
}

// The language chosen before the birthday arrives stays in effect, and so do its menu captions.
TEST_F(PopupMenuTest, TheBirthdayGreetsInTheLanguageChosenBeforeItAndKeepsTheMenus) {
  Choose(kEnglishItem);
  clock.now = {2027, 4, 22, 9, 0, 0, 0};
  form.Tick();
  ASSERT_TRUE(form.Fields().IsBirthday);
  ExpectLook(form, kEnglish, "English, birthday");
}

TEST_F(PopupMenuTest, AlwaysOnTopTwiceReturnsWindowAndMarkWhereTheyWere) {
  form.show();
  const QPoint place = form.pos();
  QAction* onTop = PopupItemAt(MainWindowPeer(form).PopupMenu(), kOnTopItem);
  // The window starts on top, so the first choice turns it off and the second turns it back on.
  for (const bool expected : {false, true}) {
    Choose(kOnTopItem);
    EXPECT_EQ(peer.AlwaysOnTop(), expected);
    EXPECT_EQ(onTop->isChecked(), expected);
    EXPECT_EQ(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
    // Changing window flags hides a Qt window, so it must be shown again at the same place.
    EXPECT_TRUE(form.isVisible()) << "the window must come back after its style changes";
    EXPECT_EQ(form.pos(), place);
  }
}

TEST_F(PopupMenuTest, RightPressSwitchesTheModeAndItsReleaseOpensTheMenuThere) {
  form.show();
  const QPoint onRacingFace(190, 118);
  QWidget* panel = form.childAt(onRacingFace);
  ASSERT_NE(panel, nullptr);
  const QPoint global = panel->mapToGlobal(onRacingFace);

  // A right press alone switches the face to racing mode; the menu opens only on the release.
  QMouseEvent press(QEvent::MouseButtonPress, onRacingFace, global, Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &press);
  EXPECT_EQ(form.Core().State().Mode, mdRacing);
  EXPECT_FALSE(MainWindowPeer(form).PopupMenu().isVisible()) << "the menu waits for the release";

  QMouseEvent release(QEvent::MouseButtonRelease, onRacingFace, global, Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(panel, &release);
  EXPECT_TRUE(MainWindowPeer(form).PopupMenu().isVisible());
  // The menu opens at the global point of the release.
  EXPECT_EQ(MainWindowPeer(form).PopupMenu().pos(), global);
  // Hidden here so the open menu does not outlast the test.
  peer.PopupMenu().hide();
}

}  // namespace
}  // namespace tavorin
