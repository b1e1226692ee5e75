// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <optional>
#include <vector>

#include "EventLoop.h"
#include "FakeClock.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

// Compares the first Width() * Height() pixels of `a` with as many pixels read from `b`, so `b`
// must be at least as large as `a`. In this file both canvases are panel canvases of identically
// built windows.
bool SamePixels(const Canvas& a, const Canvas& b) {
  return std::equal(a.Bits(), a.Bits() + a.Width() * a.Height(), b.Bits());
}

// Two windows on one clock: one worked by keys on its panel, the other by the mouse.
class FaceKeysTest : public ::testing::Test {
 protected:
  // Sends a single press, with no release, straight to the keys window's panel, so delivery does
  // not depend on which widget has focus. Panel() hands back a const pointer, which is why the
  // const_cast is needed.
  void Key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(const_cast<PanelView*>(byKeys.Panel()), &press);
  }

  // Both windows tick through `ms` of time.
  void TickFor(int ms) {
    // Steps in 10 ms ticks, so TickFor(1000) runs 100 ticks and a value such as 15 rounds up to 2.
    // Each step moves the shared fake clock once and then ticks both windows, so both sample the
    // same instant.
    for (int elapsed = 0; elapsed < ms; elapsed += 10) {
      clock.AdvanceOneTick();
      byKeys.Tick();
      byMouse.Tick();
    }
  }

  // Members are built in declaration order, so the application exists before either window. The
  // two windows share one clock and one time setter but have separate cue sinks, which lets each
  // window's sounds be compared.
  QApplication& app = OffscreenApp();
  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingTimeSetter timeSetter;
  RecordingCueSink keyCues, mouseCues;
  MainWindow byKeys{clock, keyCues, timeSetter};
  MainWindow byMouse{clock, mouseCues, timeSetter};
  MainWindowPeer keysPeer{byKeys};
  MainWindowPeer mousePeer{byMouse};
};

TEST_F(FaceKeysTest, ThePanelHasTheKeyboardWhenTheWindowIsActive) {
  byKeys.show();
  byKeys.activateWindow();
  // Activation and focus may only land after the event loop turns, so this polls up to 100 times,
  // about one second, before checking.
  for (int i = 0; i < 100 && QApplication::focusWidget() != byKeys.Panel(); ++i) RunEventsFor(10);
  EXPECT_EQ(QApplication::focusWidget(), byKeys.Panel());
}

// The cases run in order on the same two windows, so each one starts from the mode the previous
// case left. For example, the second "4" finds a countdown already running, and "1 held down"
// finds it already stopped.
TEST_F(FaceKeysTest, DigitKeysPressTheFacesExactlyAsTheMouseDoes) {
  // Points on the four faces, for the mouse.
  const QPoint kStop(60, 118), kSlow(104, 118), kNormal(148, 118), kRacing(193, 118);
  const struct {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool autoRepeat;
    std::optional<QPoint> face;  // the face the key presses, if any
  } cases[] = {
      {"4 starts a countdown", Qt::Key_4, Qt::NoModifier, false, kRacing},
      {"4 again is ignored while it runs", Qt::Key_4, Qt::NoModifier, false, kRacing},
      {"2 ends it, held", Qt::Key_2, Qt::NoModifier, false, kSlow},
      {"keypad 4 starts one", Qt::Key_4, Qt::KeypadModifier, false, kRacing},
      {"1 stops it", Qt::Key_1, Qt::NoModifier, false, kStop},
      {"1 held down stops again", Qt::Key_1, Qt::NoModifier, true, kStop},
      {"keypad 3 shows the clock", Qt::Key_3, Qt::KeypadModifier, false, kNormal},
      {"3 held down restarts the hum", Qt::Key_3, Qt::NoModifier, true, kNormal},
      {"keypad 2 freezes", Qt::Key_2, Qt::KeypadModifier, false, kSlow},
      {"keypad 1 stops", Qt::Key_1, Qt::KeypadModifier, false, kStop},
      {"4 held down starts one countdown", Qt::Key_4, Qt::NoModifier, true, kRacing},
      {"... and its repeats are ignored", Qt::Key_4, Qt::NoModifier, true, kRacing},
      {"5 presses nothing", Qt::Key_5, Qt::NoModifier, false, std::nullopt},
      {"0 presses nothing", Qt::Key_0, Qt::NoModifier, false, std::nullopt},
      {"Ctrl+1 presses nothing", Qt::Key_1, Qt::ControlModifier, false, std::nullopt},
      {"Alt+3 presses nothing", Qt::Key_3, Qt::AltModifier, false, std::nullopt},
      {"Shift+keypad 2 presses nothing", Qt::Key_2, Qt::ShiftModifier | Qt::KeypadModifier, false,
       std::nullopt},
  };
  // Both windows count down from the same 65, and the 10 ticks that follow give them a shared
  // history before the first key.
  keysPeer.Fields().CountdownStart = mousePeer.Fields().CountdownStart = 65;
  TickFor(100);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // modeBefore and cuesBefore are only checked for keys that should press no face.
    const TPanelMode modeBefore = byKeys.Core().State().Mode;
    const std::size_t cuesBefore = keyCues.played.size();
    Key(c.key, c.modifiers, c.autoRepeat);
    // The mouse window is pressed only when the key maps to a face. For an ignored key the mouse
    // window therefore stays untouched, and equal pixels, cues and mode show that the key did
    // nothing either.
    if (c.face) PressAt(byMouse, *c.face);
    // What the press itself paints and plays, then what the ticks after it do.
    EXPECT_TRUE(SamePixels(keysPeer.PanelCanvas(), mousePeer.PanelCanvas()));
    EXPECT_EQ(keyCues.played, mouseCues.played);
    EXPECT_EQ(byKeys.Core().State().Mode, byMouse.Core().State().Mode);
    if (!c.face) {
      EXPECT_EQ(byKeys.Core().State().Mode, modeBefore);
      EXPECT_EQ(keyCues.played.size(), cuesBefore);
    }
    // 1000 ms is 100 ticks, long enough for a started countdown or stop to play out and be
    // compared again.
    TickFor(1000);
    EXPECT_TRUE(SamePixels(keysPeer.PanelCanvas(), mousePeer.PanelCanvas()));
    EXPECT_EQ(keyCues.played, mouseCues.played);
  }
  // The last case that presses a face is the held 4 that starts a countdown. The five cases after
  // it press nothing, so RACING must remain.
  EXPECT_EQ(byKeys.Core().State().Mode, mdRacing);
}

}  // namespace
}  // namespace tavorin
