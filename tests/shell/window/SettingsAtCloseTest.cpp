// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "EventLoop.h"
#include "FakeClock.h"
#include "FileLock.h"
#include "FileSizeLimit.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "OffscreenApp.h"
#include "PopupMenu.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

// What the error box showed, noted before it was answered.
struct SeenBox {
  bool shown = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::WindowModality modality = Qt::NonModal;
};

// Answers the next modal box with OK as soon as it shows, first running beforeOk; watches for it
// as long as `watcher` lives.
void AnswerNextBox(
    SeenBox& seen, std::function<void()> beforeOk = [] {}, QObject* watcher = qApp) {
  auto* poll = new QTimer(watcher);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, beforeOk] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {true,
            box->text(),
            box->windowTitle(),
            box->icon(),
            box->standardButtons(),
            box->windowModality()};
    beforeOk();
    box->button(QMessageBox::Ok)->click();
    poll->deleteLater();
  });
  poll->start(10);
}

// Longer than a Close waits for another copy of the program to finish its own write.
constexpr int kPatienceMs = 8000;

class SettingsAtCloseTest : public ::testing::Test {
 protected:
  SettingsAtCloseTest() { OffscreenApp(); }

  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
};

TEST_F(SettingsAtCloseTest, StartsFromWinIniAndCloseWritesTheChangesBack) {
  WriteBytes(configHome.WinIni(),
             "; other programs\r\n[fonts]\r\nsize=9\r\n[tavorin]\r\nSX=-40\r\nSY=30\r\n"
             "COUNTDOWN=120\r\nSND1=2\r\nSND2=1\r\nHANGULMODE=0\r\nALWAYTOP=0\r\n\r\n[end]\r\n");
  MainWindow form(clock, cues, timeSetter);
  EXPECT_EQ(form.pos(), QPoint(-40, 30));
  EXPECT_EQ(form.Fields().CountdownStart, 120);
  EXPECT_TRUE(form.Fields().SystemSoundOn);
  EXPECT_TRUE(form.Fields().AlertSoundOn);
  EXPECT_FALSE(form.Fields().HangulMode);
  EXPECT_EQ(form.windowTitle(), "ZOTA CLOCK");
  EXPECT_FALSE(MainWindowPeer(form).AlwaysOnTop());
  EXPECT_FALSE(PopupItemAt(MainWindowPeer(form).PopupMenu(), kOnTopItem)->isChecked());
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(cues.played, std::vector<Cue>{Cue::SystemLoop});

  form.show();
  PopupItemAt(MainWindowPeer(form).PopupMenu(), kHangulItem)->trigger();
  PopupItemAt(MainWindowPeer(form).PopupMenu(), kOnTopItem)->trigger();
  PopupItemAt(MainWindowPeer(form).PopupMenu(), kCloseItem)->trigger();
  EXPECT_TRUE(RunEventsUntil([&] { return !form.isVisible(); }, kPatienceMs));
  EXPECT_EQ(ReadBytes(configHome.WinIni()),
            "; other programs\r\n[fonts]\r\nsize=9\r\n[tavorin]\r\nSX=-40\r\nSY=30\r\n"
            "COUNTDOWN=120\r\nSND1=1\r\nSND2=1\r\nHANGULMODE=1\r\nALWAYTOP=1\r\nCODEPAGE=9\r\n"
            "\r\n[end]\r\n");
}

TEST_F(SettingsAtCloseTest, FailedWriteShowsTheErrorBoxAndTheGadgetRunsOn) {
  // The disk fills after 40 bytes: the first three keys would fit, the whole section does not.
  WriteBytes(configHome.WinIni(), "[tavorin]\n");
  MainWindow form(clock, cues, timeSetter);
  form.show();
  SeenBox seen;
  {
    FileSizeLimit fullDisk(40);
    AnswerNextBox(seen, [&fullDisk] { fullDisk.Lift(); });
    PopupItemAt(MainWindowPeer(form).PopupMenu(), kCloseItem)->trigger();
    RunEventsUntil([&] { return seen.shown; }, kPatienceMs);
  }
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.text, "Unable to write to win.ini.");
  EXPECT_EQ(seen.title, "tavorin clock 1.00");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QMessageBox::Ok);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  // All or nothing: not one key is written.
  EXPECT_EQ(ReadBytes(configHome.WinIni()), "[tavorin]\n");

  EXPECT_TRUE(form.isVisible());
  clock.now = {2027, 1, 2, 3, 4, 5, 600};
  // A clock set without notice shows at the next planned tick.
  RunEventsFor(MainWindowPeer(form).TickTimer().remainingTime() + 50);
  EXPECT_EQ(form.Core().Sample().NowStamp, clock.now) << "the tick goes on";

  // Close again writes the whole sequence from the start.
  PopupItemAt(MainWindowPeer(form).PopupMenu(), kCloseItem)->trigger();
  EXPECT_TRUE(RunEventsUntil([&] { return !form.isVisible(); }, kPatienceMs));
  EXPECT_EQ(ReadBytes(configHome.WinIni()),
            "[tavorin]\nCODEPAGE=9\nSND1=0\nSND2=0\nCOUNTDOWN=300\nSX=250\nSY=180\n"
            "HANGULMODE=1\nALWAYTOP=1\n");
}

// Close chosen while another copy of the program is in the middle of its own: that copy holds the
// settings lock. A box that shows is answered, so that nothing hangs.
class CloseWhileAnotherCopyWrites : public SettingsAtCloseTest {
 protected:
  void SetUp() override {
    WriteBytes(configHome.WinIni(), kBefore);
    std::optional<FileLock> taken =
        FileLock::Take(configHome.WinIni(), std::chrono::milliseconds(0));
    ASSERT_TRUE(taken);
    otherCopy.emplace(std::move(*taken));
    form.show();
    AnswerNextBox(
        seen, [] {}, &boxWatch);
    PopupItemAt(MainWindowPeer(form).PopupMenu(), kCloseItem)->trigger();
  }

  static constexpr const char* kBefore = "[tavorin]\n";
  MainWindow form{clock, cues, timeSetter};
  std::optional<FileLock> otherCopy;
  SeenBox seen;
  QObject boxWatch;
};

TEST_F(CloseWhileAnotherCopyWrites, WaitsWithTheTickGoingOnAndFinishesOnceTheLockIsFree) {
  ASSERT_FALSE(seen.shown) << "Close gave up while the other copy wrote";
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(ReadBytes(configHome.WinIni()), kBefore) << "written without the lock";

  clock.now = {2027, 1, 2, 3, 4, 5, 600};
  RunEventsFor(MainWindowPeer(form).TickTimer().remainingTime() + 50);
  EXPECT_EQ(form.Core().Sample().NowStamp, clock.now) << "the tick stopped while Close waited";
  // Chosen again while it waits: still one write.
  PopupItemAt(MainWindowPeer(form).PopupMenu(), kCloseItem)->trigger();
  EXPECT_TRUE(form.isVisible());

  otherCopy.reset();
  EXPECT_TRUE(RunEventsUntil([&] { return !form.isVisible(); }, kPatienceMs))
      << "Close did not finish once the lock was free";
  EXPECT_FALSE(seen.shown);
  EXPECT_EQ(ReadBytes(configHome.WinIni()),
            "[tavorin]\nCODEPAGE=9\nSND1=0\nSND2=0\nCOUNTDOWN=300\nSX=250\nSY=180\n"
            "HANGULMODE=1\nALWAYTOP=1\n");
}

TEST_F(CloseWhileAnotherCopyWrites, ThatOutlastsThePatienceEndsInTheErrorBoxWithNothingWritten) {
  EXPECT_FALSE(seen.shown) << "the box came before Close had waited";
  ASSERT_TRUE(RunEventsUntil([&] { return seen.shown; }, kPatienceMs));
  EXPECT_EQ(seen.text, "Unable to write to win.ini.");
  EXPECT_EQ(ReadBytes(configHome.WinIni()), kBefore);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace tavorin
