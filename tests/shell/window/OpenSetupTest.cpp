// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "EventLoop.h"
#include "FakeClock.h"
#include "IntegerSpinBox.h"
#include "KeyInput.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "PopupMenu.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"
#include "SetupDialog.h"

namespace tavorin {
namespace {

// Each test builds its own MainWindow after the application is created in the constructor.
class OpenSetupTest : public ::testing::Test {
 protected:
  OpenSetupTest() { OffscreenApp(); }

  // Chooses Setup from the menu and, once the dialog is up, runs `inside` on it; returns when
  // the menu handler has finished.
  void OpenSetup(MainWindow& form, const std::function<void(SetupDialog&)>& inside) {
    bool ran = false;
    // A zero-delay single shot fires only once an event loop runs. Here that is the loop the menu
    // handler runs while the dialog is up, so `inside` sees the live dialog, and `ran` proves it
    // fired before trigger() returned.
    QTimer::singleShot(0, [&] {
      auto* dialog = form.findChild<SetupDialog*>();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(dialog->isModal() || dialog->isVisible());
      ran = true;
      inside(*dialog);
    });
    PopupItemAt(MainWindowPeer(form).PopupMenu(), kSetupItem)->trigger();
    EXPECT_TRUE(ran);
    // Once the handler returns, no SetupDialog child may remain.
    EXPECT_EQ(form.findChild<SetupDialog*>(), nullptr) << "the dialog is destroyed";
  }

  // Finds a spin box by its object name; it returns null if the dialog has no box by that name.
  static IntegerSpinBox* Box(SetupDialog& dialog, const char* name) {
    return dialog.findChild<IntegerSpinBox*>(QString::fromLatin1(name));
  }

  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
};

// 4 ways of closing × 2 sound states × 3 typed starts gives 24 windows. Every close, Cancel
// included, must take the values back; only OK asks the time setter to set the clock.
TEST_F(OpenSetupTest, EveryCloseTakesTheValuesBackThenRestartsOrStopsTheLoop) {
  const struct {
    const char* how;
    std::function<void(SetupDialog&)> close;
    bool setsClock;
  } closes[] = {
      {"OK", [](SetupDialog& d) { d.findChild<QPushButton*>("okButton")->click(); }, true},
      {"Cancel", [](SetupDialog& d) { d.findChild<QPushButton*>("cancelButton")->click(); }, false},
      {"Escape", [](SetupDialog& d) { PressKey(&d, Qt::Key_Escape); }, false},
      {"close box", [](SetupDialog& d) { d.close(); }, false},
  };
  // Typed into the countdown box and left there as the dialog closes, and the start taken back:
  // limited, as the box limits it when the focus leaves it.
  const struct {
    const char* typed;
    std::int32_t taken;
  } starts[] = {{"120", 120}, {"999", 599}, {"-79", 0}};
  for (const auto& c : closes) {
    for (const bool systemSound : {false, true}) {
      for (const auto& start : starts) {
        SCOPED_TRACE(testing::Message() << c.how << (systemSound ? " sound on" : " sound off")
                                        << ", typed " << start.typed);
        MainWindow form(clock, cues, timeSetter);
        form.show();
        MainWindowPeer(form).Fields().CountdownStart = 300;
        // The system sound starts as the opposite of `systemSound`, so the single click in the
        // dialog lands on `systemSound`. Clearing the recorders first means only what closing
        // produces is counted: exactly one SystemLoop or Silence cue.
        MainWindowPeer(form).Fields().SystemSoundOn = !systemSound;
        cues.played.clear();
        timeSetter.requested.clear();
        OpenSetup(form, [&](SetupDialog& dialog) {
          // Selecting all first makes the typed text replace 300 instead of being appended to it.
          Box(dialog, "countdownBox")->selectAll();
          TypeText(Box(dialog, "countdownBox"), QString::fromLatin1(start.typed));
          dialog.findChild<QCheckBox*>("systemSoundBox")->click();
          dialog.findChild<QCheckBox*>("alertSoundBox")->click();
          Box(dialog, "minuteBox")->SetValue(20);
          c.close(dialog);
        });
        EXPECT_EQ(form.Fields().CountdownStart, start.taken);
        EXPECT_EQ(form.Fields().SystemSoundOn, systemSound);
        EXPECT_TRUE(form.Fields().AlertSoundOn);
        EXPECT_EQ(cues.played, std::vector<Cue>{systemSound ? Cue::SystemLoop : Cue::Silence});
        EXPECT_EQ(timeSetter.requested.size(), c.setsClock ? 1u : 0u);
      }
    }
  }
}

TEST_F(OpenSetupTest, TheTickGoesOnWhileOpenAndARunningCountdownKeepsItsTime) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  PressAt(form, QPoint(193, 118));  // the RACING face
  ASSERT_EQ(form.Core().State().Mode, mdRacing);
  form.Tick();
  // Two seconds pass between ticks, so the countdown has moved below its start of 300 before the
  // dialog opens.
  clock.now.second += 2;
  form.Tick();
  const std::int32_t left = form.Fields().CountdownLeft;
  ASSERT_LT(left, 300);

  OpenSetup(form, [&](SetupDialog& dialog) {
    Box(dialog, "countdownBox")->SetValue(45);
    const LocalDateTime frozen = clock.now;
    // With the clock moved to minute 59 while the dialog is open, a tick that kept running would
    // sample the new time.
    clock.now.minute = 59;
    RunEventsFor(100);
    EXPECT_EQ(form.Core().Sample().NowStamp, clock.now) << "no tick while the dialog was open";
    // Restoring the frozen time before closing keeps the countdown's remaining time unchanged.
    clock.now = frozen;
    RunEventsFor(50);
    dialog.reject();
  });
  // Even when rejected, the dialog's new start of 45 is taken back, while the running countdown
  // keeps the time it had left.
  EXPECT_EQ(form.Fields().CountdownStart, 45);
  EXPECT_EQ(form.Fields().CountdownLeft, left);
}

}  // namespace
}  // namespace tavorin
