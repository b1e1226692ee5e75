#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <vector>

#include "FakeClock.h"
#include "ImageIndex.h"
#include "ImageSet.h"
#include "MainWindow.h"
#include "MouseInput.h"
#include "OffscreenApp.h"
#include "RecordingCueSink.h"
#include "RecordingTimeSetter.h"
#include "ScratchConfigHome.h"

namespace tavorin {
namespace {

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

  Canvas expected(kPanelWidth, kPanelHeight, clBlack);
  Canvas picture(kPictureWidth, kPictureHeight, clGreen);
  Painter(ImageSet::Panel(), expected, picture).PaintInitialPanel();
  const Canvas& shown = form.PanelCanvas();
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x) ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y));

  EXPECT_EQ(form.size(), QSize(288, 132));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the user cannot resize the window";
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
    EXPECT_FALSE(flags & button) << button;
  EXPECT_EQ(form.Core().State().Mode, mdNormal);
  EXPECT_TRUE(cues.played.empty()) << "no sound unless the system sound is on";
}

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

  clock.now = {2027, 4, 22, 23, 59, 59, 995};
  form.Tick();
  EXPECT_EQ(form.size(), QSize(380, 132));
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "fixed size on the birthday too";
  QWidget* picture = form.childAt(onPicture);
  ASSERT_NE(picture, nullptr) << "the picture beside the panel shows";
  EXPECT_TRUE(picture->isEnabled());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("오늘은 DORVAL(tavorin)의 생일!!!"));

  clock.now = {2027, 4, 23, 0, 0, 0, 5};
  form.Tick();
  EXPECT_EQ(form.size(), QSize(288, 132));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_FALSE(picture->isVisible());
  EXPECT_FALSE(picture->isEnabled());
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("ZOTA 시계"));
  EXPECT_EQ(form.pos(), place) << "the left and top edges stay put";
}

// Remembers the regions a widget is asked to paint.
class PaintRecorder : public QObject {
 public:
  std::vector<QRegion> painted;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      painted.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

TEST_F(MainWindowTest, BirthdayFramesRepaintThePictureAloneAndNeverThePanel) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  clock.now = {2027, 4, 22, 9, 0, 0, 0};
  form.Tick();
  QWidget* picture = form.childAt(kPanelWidth + 10, 10);
  ASSERT_NE(picture, nullptr);
  QWidget* panel = form.childAt(10, 10);
  // SLOW: the panel itself has nothing to repaint on these ticks.
  PressAt(form, QPoint(104, 118));
  QApplication::processEvents();

  PaintRecorder onPanel, onPicture;
  panel->installEventFilter(&onPanel);
  picture->installEventFilter(&onPicture);
  for (int i = 0; i < 6; ++i) {
    form.Tick();
    QApplication::processEvents();
  }
  EXPECT_TRUE(onPanel.painted.empty())
      << "the panel was repainted " << onPanel.painted.size() << " times";
  ASSERT_FALSE(onPicture.painted.empty()) << "two frames were drawn";
  for (const QRegion& region : onPicture.painted)
    EXPECT_EQ(region, QRegion(0, 0, kPictureWidth, kPictureHeight));
}

TEST_F(MainWindowTest, CloseEndsTheWindow) {
  MainWindow form(clock, cues, timeSetter);
  form.show();
  ASSERT_TRUE(form.isVisible());
  form.SaveAndClose();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace tavorin
