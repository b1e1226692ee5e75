#include "TForm1.h"

#include "ImageSet.h"

namespace tavorin {

TForm1::TForm1(const Clock& clock, CueSink& cues, QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      cues_(cues),
      panelCanvas_(kPanelWidth, kPanelHeight, clBlack),
      pictureCanvas_(kPictureWidth, kPictureHeight, clGreen),
      painter_(ImageSet::Panel(), panelCanvas_, pictureCanvas_),
      core_(painter_, cues_, fields_),
      Image1(new PanelView(panelCanvas_, this)),
      Image2(new PanelView(pictureCanvas_, this)),
      Timer1(new QTimer(this)) {
  // Green shows wherever no picture covers the client area.
  QPalette green = palette();
  green.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(green);
  setAutoFillBackground(true);

  Image1->move(0, 0);
  Image2->move(kPanelWidth, 0);
  Image2->setEnabled(false);
  Image2->hide();
  connect(Image1, &PanelView::pressed, this, &TForm1::Image1MouseDown);

  Timer1->setTimerType(Qt::PreciseTimer);
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  Timer1->start();

  FormCreate();
}

void TForm1::FormCreate() {
  // The three sounds are embedded in the program and already in memory.
  core_.InitBirthdayState();
  setFixedSize(kPanelWidth, kPanelHeight);
  painter_.PaintInitialPanel();
  core_.InitPanelState();
  ReadSettings();
  if (fields_.SystemSoundOn) cues_.Play(Cue::SystemLoop);
  ApplyLanguage();
  ApplyWindowStyle();
  ShowChanges();
}

void TForm1::ReadSettings() {
  move(250, 180);
  fields_.CountdownStart = 300;
  fields_.SystemSoundOn = false;
  fields_.AlertSoundOn = false;
  fields_.HangulMode = true;
  AlwaysOnTop_ = true;
}

void TForm1::ApplyLanguage() {
  setWindowTitle(fields_.HangulMode ? QStringLiteral("ZOTA 시계") : QStringLiteral("ZOTA CLOCK"));
}

void TForm1::ApplyWindowStyle() {
  // A title bar with no system menu and no minimise, maximise or close button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (AlwaysOnTop_) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
}

void TForm1::Timer1Timer() {
  core_.Timer1Timer(clock_.Now());
  ShowChanges();
}

void TForm1::Image1MouseDown(int x, int y) {
  core_.Image1MouseDown(x, y);
  ShowChanges();
}

void TForm1::ShowChanges() {
  Image1->FlushDamage(panelCanvas_);
  Image2->FlushDamage(pictureCanvas_);
}

void TForm1::N9Click() {
  // The sounds are part of the program's image: there is nothing to release before closing.
  close();
}

}  // namespace tavorin
