// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "FakeClock.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "PanelAccessible.h"
#include "PanelAnnouncerPeer.h"
#include "PopupMenu.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

// Points on the four painted button faces.
const QPoint kStopFace(60, 118), kSlowFace(104, 118), kNormalFace(148, 118), kRacingFace(193, 118);

// Declaration order matters here: form is built from clock, cues and timeSetter, and peer wraps
// form, so those members have to come first.
class PanelAccessibilityTest : public ::testing::Test {
 protected:
  void Press(QPoint at) { PressAt(form, at); }

  // Runs the 10 ms tick for `ms` of simulated time.
  void TickFor(int ms) {
    // The clock moves on 10 ms before each tick, so the window reads the new time. ms rounds up to
    // whole ticks: 15 runs two.
    for (int elapsed = 0; elapsed < ms; elapsed += 10) {
      clock.AdvanceOneTick();
      form.Tick();
    }
  }

  // queryAccessibleInterface takes a non-const QObject, hence the const_cast on the panel.
  QAccessibleInterface* Panel() {
    return QAccessible::queryAccessibleInterface(const_cast<PanelView*>(form.Panel()));
  }
  std::string Text(QAccessible::Text t) { return Panel()->text(t).toStdString(); }

  // Triggers the language item in the window's popup menu, as a user's choice would.
  void ChooseLanguage(bool hangul) {
    PopupItemAt(MainWindowPeer(form).PopupMenu(), hangul ? kHangulItem : kEnglishItem)->trigger();
  }

  QApplication& app = OffscreenApp();
  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
  MainWindow form{clock, cues, timeSetter};
  MainWindowPeer peer{form};
};

TEST_F(PanelAccessibilityTest, NamesTheCaptionAndDescribesModeAndPanelInBothLanguages) {
  const struct {
    const char* what;
    int countdownStart;
    std::vector<QPoint> presses;  // each followed by `ticksMs` of ticks
    int ticksMs;
    const char* english;
    const char* korean;
  } cases[] = {
      {"clock", 300, {}, 100, "NORMAL, 09:05", "NORMAL, 09:05"},
      {"countdown", 300, {kRacingFace}, 1000, "RACING, 4:59 left", "RACING, 4:59 남음"},
      {"countdown over", 0, {kRacingFace}, 1000, "RACING, ended", "RACING, 끝남"},
      {"stop", 300, {kStopFace}, 100, "STOP, 0:00", "STOP, 0:00"},
      {"slow clock", 300, {kSlowFace}, 100, "SLOW, 09:05 held", "SLOW, 09:05 멈춤"},
      {"slow after a countdown", 300, {kRacingFace, kSlowFace}, 100, "SLOW", "SLOW"},
      {"clock after a stop", 300, {kStopFace, kNormalFace}, 100, "NORMAL, 09:05", "NORMAL, 09:05"},
  };
  clock.now = {2027, 3, 1, 9, 5, 0, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pressing STOP and then NORMAL, with ticks between, brings the panel back to the clock from
    // whatever the previous case left.
    Press(kStopFace);
    TickFor(100);
    Press(kNormalFace);
    TickFor(100);
    // Set after the reset and before the case's presses. At 300 s, one second of RACING leaves
    // 4:59; at 0 the countdown is over at once and reads ended.
    peer.Fields().CountdownStart = c.countdownStart;
    for (QPoint at : c.presses) {
      Press(at);
      TickFor(c.ticksMs);
    }
    ChooseLanguage(false);
    // Both languages keep the mode names and the digits; only the caption and words such as left,
    // ended and held change.
    EXPECT_EQ(Panel()->role(), QAccessible::Pane);
    EXPECT_EQ(Text(QAccessible::Name), "ZOTA CLOCK");
    EXPECT_EQ(Text(QAccessible::Description), c.english);
    ChooseLanguage(true);
    EXPECT_EQ(Text(QAccessible::Name), "ZOTA 시계");
    EXPECT_EQ(Text(QAccessible::Description), c.korean);
  }
}

// Each key goes to the panel, which hands it on to the window. The menu has to open at the panel's
// top-left corner in global coordinates, and hiding it afterwards lets the next key open it again.
TEST_F(PanelAccessibilityTest, TheMenuKeyAndShiftF10OpenTheMenuOverThePanel) {
  form.show();
  for (auto [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    // To the panel, which has the keyboard; it passes the key on to the window.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(const_cast<PanelView*>(form.Panel()), &press);
    EXPECT_TRUE(MainWindowPeer(form).PopupMenu().isVisible()) << key;
    EXPECT_EQ(MainWindowPeer(form).PopupMenu().pos(), form.Panel()->mapToGlobal(QPoint(0, 0)));
    peer.PopupMenu().hide();
  }
}

TEST_F(PanelAccessibilityTest, FourActionsNamedByTheFacesPressThemAsTheMouseDoes) {
  RecordingCueSink mouseCues;
  // A second window, driven only by mouse presses on the same clock, is the reference. After each
  // action and its matching press, both must be in the same mode, paint identical panels and have
  // requested the same cues.
  MainWindow byMouse{clock, mouseCues, timeSetter};
  QAccessibleActionInterface* actions = Panel()->actionInterface();
  ASSERT_NE(actions, nullptr);
  // The action names stay English in both languages.
  for (bool hangul : {false, true}) {
    ChooseLanguage(hangul);
    EXPECT_EQ(actions->actionNames(), QStringList({"STOP", "SLOW", "NORMAL", "RACING"}));
  }
  const struct {
    const char* action;
    std::optional<QPoint> face;  // what the mouse presses for it
    const char* key;
  } cases[] = {
      {"RACING", kRacingFace, "4"}, {"RACING", kRacingFace, "4"},  // the second is ignored
      {"SLOW", kSlowFace, "2"},     {"STOP", kStopFace, "1"},     {"NORMAL", kNormalFace, "3"},
      {"RACING", kRacingFace, "4"}, {"PRESS", std::nullopt, ""},  {"racing", std::nullopt, ""},
  };
  const MainWindowPeer mousePeer{byMouse};
  // Both windows count down from 65 s, so their panels can agree pixel for pixel.
  peer.Fields().CountdownStart = mousePeer.Fields().CountdownStart = 65;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(actions->keyBindingsForAction(c.action).join(""), c.key);
    const TPanelMode before = form.Core().State().Mode;
    actions->doAction(c.action);
    if (c.face) PressAt(byMouse, *c.face);
    EXPECT_EQ(form.Core().State().Mode, byMouse.Core().State().Mode);
    // Unknown names, including the lowercase "racing", have no key binding and leave the mode as
    // it was.
    if (!c.face) {
      EXPECT_EQ(form.Core().State().Mode, before);
    }
    for (int ms = 0; ms < 1000; ms += 10) {
      // msec wraps and carries only into seconds. One shared clock means both windows tick at the
      // same time.
      clock.now.msec = (clock.now.msec + 10) % 1000;
      if (clock.now.msec == 0) ++clock.now.second;
      form.Tick();
      byMouse.Tick();
    }
    EXPECT_TRUE(std::equal(peer.PanelCanvas().Bits(),
                           peer.PanelCanvas().Bits() + kPanelWidth * kPanelHeight,
                           mousePeer.PanelCanvas().Bits()));
    EXPECT_EQ(cues.played, mouseCues.played);
  }
}

// With 65 s, one second of RACING leaves 1:04. The panel's single notification child has no name
// until Announce gives it the panel's description.
TEST_F(PanelAccessibilityTest, NewsIsANotificationInsideThePanelSayingWhatItShows) {
  ChooseLanguage(false);
  peer.Fields().CountdownStart = 65;
  Press(kRacingFace);
  TickFor(1000);
  ASSERT_EQ(Panel()->childCount(), 1);
  QAccessibleInterface* news = Panel()->child(0);
  EXPECT_EQ(news->role(), QAccessible::Notification);
  EXPECT_EQ(news->parent(), Panel());
  EXPECT_EQ(Panel()->indexOfChild(news), 0);
  EXPECT_EQ(news->text(QAccessible::Name), "");
  dynamic_cast<PanelAccessible*>(Panel())->Announce();
  EXPECT_EQ(news->text(QAccessible::Name), "RACING, 1:04 left");
}

// Global, because kRecorder's functions capture nothing; each test that uses it clears it first.
std::vector<std::string> announced;

// A listener that writes down the panel's description at each announcement.
const PanelAnnouncer::Channel kRecorder = {
    [] { return true; },
    [](QWidget& panel) {
      announced.push_back(QAccessible::queryAccessibleInterface(&panel)
                              ->text(QAccessible::Description)
                              .toStdString());
    }};

TEST_F(PanelAccessibilityTest, AnnouncesModeChangesAndACountdownsLastMinuteAndEndOnly) {
  announced.clear();
  // kRecorder replaces the announcer's channel, so every announcement lands in announced.
  PanelAnnouncerPeer(peer.Announcer()).SetChannel(kRecorder);

  ChooseLanguage(false);
  clock.now = {2027, 3, 1, 10, 15, 30, 0};
  peer.Fields().CountdownStart = 65;
  TickFor(1000);
  EXPECT_TRUE(announced.empty()) << "the clock running within its minute is no news";

  Press(kRacingFace);
  // The 65 s countdown yields three announcements: the mode change at 1:05, 0:59 as the last
  // minute starts, and ended at 0:00. The seconds between stay silent.
  TickFor(70'000);  // 65 s of countdown and a few seconds at 0:00
  // NORMAL comes at 10:16:41 (10:15:30 plus 71 s). Over the next 120 s the minute turns to 10:17
  // and 10:18 without an announcement, and pressing NORMAL again adds none.
  Press(kNormalFace);
  TickFor(120'000);    // the clock through two changes of its minute
  Press(kNormalFace);  // the mode already chosen
  TickFor(2000);

  const std::vector<std::string> milestones = {
      "RACING, 1:05 left",  // the mode change
      "RACING, 0:59 left",  // the last minute
      "RACING, ended",      // the end
      "NORMAL, 10:16",      // the mode change, and nothing more
  };
  EXPECT_EQ(announced, milestones);
}

}  // namespace
}  // namespace tavorin
