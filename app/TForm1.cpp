#include "TForm1.h"

#include <QWindow>

#include "ImageSet.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "PopupMenu1.h"
#include "Settings.h"
#include "WinIniPath.h"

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
      Timer1(new QTimer(this)),
      PopupMenu1(CreatePopupMenu1(this)) {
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
  connect(Image1, &PanelView::rightReleased, PopupMenu1,
          [this](QPoint at) { PopupMenu1->popup(at); });
  // About and Setup open their dialogs once those exist.
  OnClick(PopupItemAt(*PopupMenu1, kOnTopItem), this, [this] { N1Click(); });
  OnClick(PopupItemAt(*PopupMenu1, kHangulItem), this, [this] { N6Click(); });
  OnClick(PopupItemAt(*PopupMenu1, kEnglishItem), this, [this] { English1Click(); });
  OnClick(PopupItemAt(*PopupMenu1, kCloseItem), this, [this] { N9Click(); });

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
  const StoredSettings stored = ReadStoredSettings(IniFile(WinIniPath()));
  // Applied as they are, even off the screen.
  move(stored.Left, stored.Top);
  fields_.CountdownStart = stored.CountdownStart;
  fields_.SystemSoundOn = stored.SystemSoundOn;
  fields_.AlertSoundOn = stored.AlertSoundOn;
  fields_.HangulMode = stored.HangulMode;
  AlwaysOnTop_ = stored.AlwaysOnTop;
}

void TForm1::ApplyLanguage() {
  ApplyMenuLanguage(*PopupMenu1, fields_.HangulMode);
  setWindowTitle(MainWindowCaption(fields_.HangulMode, fields_.IsBirthday));
}

void TForm1::ApplyWindowStyle() {
  // A title bar with no system menu and no minimise, maximise or close button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (AlwaysOnTop_) flags |= Qt::WindowStaysOnTopHint;
  PopupItemAt(*PopupMenu1, kOnTopItem)->setChecked(AlwaysOnTop_);
  if (QWindow* shown = windowHandle()) {
    // Changed in place on the existing window: it neither disappears nor moves, and the
    // window manager is asked to restack it.
    overrideWindowFlags(flags);
    shown->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

void TForm1::N1Click() {
  // The check mark decides, not AlwaysOnTop.
  AlwaysOnTop_ = !PopupItemAt(*PopupMenu1, kOnTopItem)->isChecked();
  ApplyWindowStyle();
}

void TForm1::N6Click() {
  fields_.HangulMode = true;
  ApplyLanguage();
}

void TForm1::English1Click() {
  fields_.HangulMode = false;
  ApplyLanguage();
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
  IniFile file(WinIniPath());
  WriteStoredSettings(file, {x(), y(), fields_.CountdownStart, fields_.SystemSoundOn,
                             fields_.AlertSoundOn, fields_.HangulMode, AlwaysOnTop_});
  // The sounds are part of the program's image: there is nothing to release before closing.
  close();
}

}  // namespace tavorin
