// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QMouseEvent>
#include <vector>

#include "EventLoop.h"
#include "FakeClock.h"
#include "ImageIndex.h"
#include "ImageSet.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

// The constructor body runs after the members are built, but none of them are widgets. Each test
// builds its own MainWindow afterwards, once the application exists.
class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() { OffscreenApp(); }
  ScratchConfigHome configHome;
  FakeClock clock;
  RecordingCueSink cues;
  RecordingTimeSetter timeSetter;
};

TEST_F(MainWindowTest, StartsAsAFixedTopmostPanelWithTheInitialPicture) {
  MainWindow form(clock, cues, timeSetter);

  // The expected panel comes from the same painter drawing the initial panel onto a black canvas,
  // with a throwaway green picture. ASSERT_EQ stops at the first differing pixel rather than
  // reporting thousands.
  Canvas expected(kPanelWidth, kPanelHeight, clBlack);
  Canvas picture(kPictureWidth, kPictureHeight, clGreen);
  Painter(ImageSet::Panel(), expected, picture).PaintInitialPanel();
  const Canvas& shown = MainWindowPeer(form).PanelCanvas();
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x) ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y));

  EXPECT_EQ(form.size(), QSize(288, 132));
  // Equal minimum and maximum sizes are how the window is held at one fixed size.
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize the window";
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  // None of the system menu, close, minimize or maximize hints may be set; only the title and
  // stays-on-top hints are expected.
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
    EXPECT_FALSE(flags & button) << button;
  EXPECT_EQ(form.Core().State().Mode, mdNormal);
  EXPECT_TRUE(cues.played.empty()) << "no sound unless the system sound is on";
}

// 22 April counts as the birthday and 23 April does not. Each Tick must read the fake clock
// exactly once, and the birthday flag must follow the date of that read.
TEST_F(MainWindowTest, TickSamplesTheClockOncePerTick) {
  MainWindow form(clock, cues, timeSetter);
  clock.now = {2027, 4, 22, 9, 5, 7, 250};
  const int readsBefore = clock.reads;
  form.Tick();
  EXPECT_EQ(clock.reads, readsBefore + 1);
  EXPECT_EQ(form.Core().Sample().NowStamp, clock.now);
  EXPECT_TRUE(form.Fields().IsBirthday);
  clock.now.day = 23;
  form.Tick();
  EXPECT_EQ(clock.reads, readsBefore + 2);
  EXPECT_FALSE(form.Fields().IsBirthday);
}

// A fresh window for each case keeps an earlier press from leaving the next case already in
// RACING.
TEST_F(MainWindowTest, OnlyTheLeftRightAndMiddleButtonsPressTheFaces) {
  const struct {
    Qt::MouseButton button;
    QEvent::Type type;
    bool presses;
  } cases[] = {
      {Qt::LeftButton, QEvent::MouseButtonPress, true},
      {Qt::RightButton, QEvent::MouseButtonPress, true},
      {Qt::MiddleButton, QEvent::MouseButtonPress, true},
      {Qt::LeftButton, QEvent::MouseButtonDblClick, true},
      {Qt::BackButton, QEvent::MouseButtonPress, false},
      {Qt::ForwardButton, QEvent::MouseButtonPress, false},
      {Qt::BackButton, QEvent::MouseButtonDblClick, false},
      {Qt::ExtraButton4, QEvent::MouseButtonPress, false},
  };
  const QPoint onRacingFace(190, 118);
  for (const auto& c : cases) {
    MainWindow form(clock, cues, timeSetter);
    form.show();
    // childAt finds the widget under the racing-face point. The event goes to it directly, with a
    // matching global position from mapToGlobal.
    QWidget* panel = form.childAt(onRacingFace);
    ASSERT_NE(panel, nullptr);
    QMouseEvent press(c.type, onRacingFace, panel->mapToGlobal(onRacingFace), c.button, c.button,
                      Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    EXPECT_EQ(form.Core().State().Mode, c.presses ? mdRacing : mdNormal)
        << "button " << c.button << ", event " << c.type;
  }
}

TEST_F(MainWindowTest, BirthdayWidensTheFixedWindowOverThePictureAndTheNextDayNarrowsIt) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  const QPoint place = form.pos();
  const QPoint onPicture(kPanelWidth + 10, 10);

  // Five milliseconds before midnight on the birthday. One tick must widen the window from 288 to
  // 380 pixels and show the enabled picture to the right of the panel.
  clock.now = {2027, 4, 22, 23, 59, 59, 995};
  form.Tick();
  EXPECT_EQ(form.size(), QSize(380, 132));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size on the birthday too";
  QWidget* picture = form.childAt(onPicture);
  ASSERT_NE(picture, nullptr) << "the picture beside the panel shows";
  EXPECT_TRUE(picture->isEnabled());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("오늘은 DORVAL(tavorin)의 생일!!!"));

  // Ten milliseconds later it is the next day. The window shrinks back, the picture is hidden and
  // disabled, and the position is unchanged, so only the right edge moved.
  clock.now = {2027, 4, 23, 0, 0, 0, 5};
  form.Tick();
  EXPECT_EQ(form.size(), QSize(288, 132));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(picture->isVisible());
  EXPECT_FALSE(picture->isEnabled());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("ZOTA 시계"));
  EXPECT_EQ(form.pos(), place) << "the left and top edges stay put";
}

// What the window shows: its backing store, which Qt sends to the screen.
const QImage& Shown(MainWindow& form) {
  return *static_cast<const QImage*>(form.backingStore()->paintDevice());
}

// How many pixels of `canvas` differ from what the window shows where it sits, at `left`.
int ShownMismatches(MainWindow& form, const Canvas& canvas, int left) {
  const QImage& shown = Shown(form);
  int differ = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      differ += (shown.pixel(left + x, y) & 0xFFFFFFu) != (canvas.Pixel(x, y) & 0xFFFFFFu);
  return differ;
}

// After the initial processEvents there is no further event loop turn. The press and each tick
// must therefore paint the backing store synchronously for the mismatch count to be zero.
TEST_F(MainWindowTest, APressAndATickAreShownBeforeTheEventLoopTurns) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  QApplication::processEvents();
  clock.now = {2027, 3, 1, 9, 0, 0, 0};
  PressAt(form, QPoint(193, 118));  // RACING
  EXPECT_EQ(ShownMismatches(form, MainWindowPeer(form).PanelCanvas(), 0), 0) << "after the press";
  for (int i = 0; i < 3; ++i) {
    // 10, 20 and 30 ms into the second: three successive ticks of a running countdown.
    clock.now.msec = static_cast<std::uint16_t>(10 * (i + 1));
    form.Tick();
    EXPECT_EQ(ShownMismatches(form, MainWindowPeer(form).PanelCanvas(), 0), 0)
        << "after tick " << i;
  }
}

// The SLOW press leaves the panel with nothing to repaint on these ticks, so any change in what is
// shown must come from the birthday picture.
TEST_F(MainWindowTest, BirthdayFramesRepaintThePictureAloneAndNeverThePanel) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  clock.now = {2027, 4, 22, 9, 0, 0, 0};
  form.Tick();
  // SLOW: the panel itself has nothing to repaint on these ticks.
  PressAt(form, QPoint(104, 118));
  QApplication::processEvents();

  // A mark on the panel's part of what the window shows: any repaint of the panel covers it.
  constexpr QRgb kMark = 0xFF123456u;
  // The pixel is written directly into the backing store, so any repaint of the panel overwrites
  // it and the final check fails.
  const_cast<QImage&>(Shown(form)).setPixel(10, 10, kMark);
  const QRect picture(kPanelWidth, 0, kPictureWidth, kPictureHeight);
  int framesSeen = 0;
  QImage lastFrame = Shown(form).copy(picture);
  for (int i = 0; i < 6; ++i) {
    form.Tick();
    QApplication::processEvents();
    EXPECT_EQ(ShownMismatches(form, MainWindowPeer(form).PictureCanvas(), kPanelWidth), 0)
        << "the whole picture shows after tick " << i;
    const QImage frame = Shown(form).copy(picture);
    // Counts the ticks whose picture area differs from the previous tick's. With a new frame every
    // third tick, six ticks give 2.
    framesSeen += frame != lastFrame;
    lastFrame = frame;
  }
  EXPECT_EQ(Shown(form).pixel(10, 10), kMark) << "the panel was repainted";
  EXPECT_EQ(framesSeen, 2) << "a new frame every third tick";
}

TEST_F(MainWindowTest, CloseEndsTheWindow) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  ASSERT_TRUE(form.isVisible());
  form.SaveAndClose();
  // SaveAndClose may finish only after the event loop turns, so this waits up to 5 s for the
  // window to hide.
  EXPECT_TRUE(RunEventsUntil([&] { return !form.isVisible(); }, 5000));
}

}  // namespace
}  // namespace tavorin
