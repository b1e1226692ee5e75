// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>

#include "FakeClock.h"
#include "FakeClockChangeWatch.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "PopupMenu.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

class TickTimerTest : public ::testing::Test {
 protected:
  // After `event` the timer sleeps, once, for `ms` less the time since the tick's sample, which
  // is never more than the event took, rounded up: a timer that fires before the plan's instant
  // finds nothing to change and has to sleep again.
  template <typename Event>
  void ExpectSleepAfter(int ms, Event&& event) {
    QElapsedTimer took;
    took.start();
    event();
    const qint64 spent = took.elapsed();
    const QTimer& timer = MainWindowPeer(form).TickTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_LE(timer.interval(), ms);
    EXPECT_GE(timer.interval(), ms - spent);
  }

  void ExpectBeat() {
    const QTimer& timer = MainWindowPeer(form).TickTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 10);
  }

  // The application exists before the window member below is built.
  QApplication& app = OffscreenApp();
  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
  MainWindow form{clock, cues, timeSetter};
};

TEST_F(TickTimerTest, TheClockSleepsUntilItsColonChanges) {
  ExpectBeat();  // the first tick comes at once
  clock.now = {2026, 12, 17, 10, 15, 30, 200};
  ExpectSleepAfter(301, [&] { form.Tick(); });  // dark from millisecond 501
  clock.now.msec = 640;
  ExpectSleepAfter(360, [&] { form.Tick(); });  // lit from the next second
}

TEST_F(TickTimerTest, AMenuChoiceSleepsWhatIsLeftOfThePlanCountedFromTheSample) {
  clock.now = {2026, 12, 17, 10, 15, 30, 200};
  constexpr int kChoiceAfterMs = 120;
  ExpectSleepAfter(301, [&] {
    form.Tick();
    QThread::msleep(kChoiceAfterMs);
    PopupItemAt(MainWindowPeer(form).PopupMenu(), kEnglishItem)->trigger();
  });
  EXPECT_LE(MainWindowPeer(form).TickTimer().interval(), 301 - kChoiceAfterMs + 1);
}

TEST_F(TickTimerTest, APressBeatsUntilItsTickAndACountdownBeatsToTheEnd) {
  const QPoint stopFace(60, 118), racingFace(193, 118);
  clock.now = {2026, 12, 17, 10, 15, 30, 200};
  form.Tick();
  PressAt(form, stopFace);
  ExpectBeat();
  clock.now.msec = 210;
  ExpectSleepAfter(60 * 1000, [&] { form.Tick(); });  // paints the zeros

  PressAt(form, racingFace);
  for (int i = 0; i < 5; ++i) {
    clock.now.msec = static_cast<std::uint16_t>(220 + 10 * i);
    form.Tick();
    ExpectBeat();
  }
}

TEST_F(TickTimerTest, ASetClockShowsAtOnce) {
  FakeClockChangeWatch watch;
  form.WatchClockChanges(watch);
  clock.now = {2026, 12, 17, 10, 15, 30, 200};
  form.Tick();
  clock.now.hour = 11;
  ExpectSleepAfter(301, [&] { watch.ClockWasSet(); });
  EXPECT_EQ(form.Core().Sample().NowHour, 11);
}

}  // namespace
}  // namespace tavorin
