#include "MainWindow.h"

#include <QKeyEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "AboutBox.h"
#include "ErrorBox.h"
#include "FaceKeys.h"
#include "ImageSet.h"
#include "IniFile.h"
#include "LanguageTexts.h"
#include "PanelAccessible.h"
#include "PanelDescription.h"
#include "PopupMenu.h"
#include "Settings.h"
#include "SetupDialog.h"
#include "TimeLimits.h"
#include "WinIniPath.h"
#include "X11ClientSize.h"

namespace tavorin {
namespace {

// The window's width on an ordinary day, and on the birthday when the picture shows beside the
// panel. The height never changes.
constexpr int kNormalClientWidth = kPanelWidth;
constexpr int kBirthdayClientWidth = kPanelWidth + kPictureWidth;

int FloorDivide(int value, int by) {
  return value / by - (value % by < 0 ? 1 : 0);
}

// The farthest from the screen's origin a window is put, in screen pixels. X keeps places in
// 16 bits (up to 32767) and the frame's border and title are added to the client area's place:
// farther, a place wraps round to the other side of the screen.
constexpr int kFarthestPlace = 30000;

// Assistive tools read the main window's panel through PanelAccessible: its name is the window
// caption, its description the panel state put in words, its actions presses on the faces.
QAccessibleInterface* CreateForPanel(const QString&, QObject* object) {
  auto* view = qobject_cast<PanelView*>(object);
  if (!view) return nullptr;
  auto* window = qobject_cast<MainWindow*>(view->parentWidget());
  if (!window || window->Panel() != view) return nullptr;
  return new PanelAccessible(
      view, [window] { return window->windowTitle(); },
      [window] { return DescribePanel(window->Core().State(), window->Fields()); },
      [window](TPanelMode face) { window->PressFace(face); });
}

void InstallPanelAccessible() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateForPanel);
    return true;
  }();
  (void)installed;
}

}  // namespace

MainWindow::MainWindow(const Clock& clock, CueSink& cues, SystemTimeSetter& timeSetter,
                       QWidget* parent)
    : QWidget(parent),
      clock_(clock),
      cues_(cues),
      timeSetter_(timeSetter),
      panelCanvas_(kPanelWidth, kPanelHeight, clBlack),
      pictureCanvas_(kPictureWidth, kPictureHeight, clGreen),
      painter_(ImageSet::Panel(), panelCanvas_, pictureCanvas_),
      core_(painter_, cues_, fields_, *this),
      panelView_(new PanelView(panelCanvas_, this)),
      pictureView_(new PanelView(pictureCanvas_, this)),
      tickTimer_(new QTimer(this)),
      popupMenu_(CreatePopupMenu(this)),
      announcer_(*panelView_) {
  InstallPanelAccessible();
  // Green shows wherever no picture covers the client area.
  QPalette green = palette();
  green.setColor(QPalette::Window, QColor(0, 128, 0));
  setPalette(green);
  setAutoFillBackground(true);

  panelView_->move(0, 0);
  // The keyboard works the panel whenever the window is active.
  panelView_->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(panelView_);
  pictureView_->move(kPanelWidth, 0);
  pictureView_->setEnabled(false);
  pictureView_->hide();
  connect(panelView_, &PanelView::pressed, this, &MainWindow::Press);
  connect(panelView_, &PanelView::rightReleased, popupMenu_,
          [this](QPoint at) { popupMenu_->popup(at); });
  OnClick(PopupItemAt(*popupMenu_, kAboutItem), this, [this] { OpenAbout(); });
  OnClick(PopupItemAt(*popupMenu_, kOnTopItem), this, [this] { ToggleAlwaysOnTop(); });
  OnClick(PopupItemAt(*popupMenu_, kSetupItem), this, [this] { OpenSetup(); });
  OnClick(PopupItemAt(*popupMenu_, kHangulItem), this, [this] { ChooseKorean(); });
  OnClick(PopupItemAt(*popupMenu_, kEnglishItem), this, [this] { ChooseEnglish(); });
  OnClick(PopupItemAt(*popupMenu_, kCloseItem), this, [this] { SaveAndClose(); });
  // After any menu choice, including a dialog it opened, the next tick is planned afresh.
  connect(popupMenu_, &QMenu::triggered, this, &MainWindow::ArmTick);

  tickTimer_->setTimerType(Qt::PreciseTimer);
  connect(tickTimer_, &QTimer::timeout, this, &MainWindow::Tick);

  StartUp();
}

void MainWindow::StartUp() {
  // The three sounds are embedded in the program and already in memory.
  core_.InitBirthdayState();
  setFixedSize(kNormalClientWidth, kPanelHeight);
  painter_.PaintInitialPanel();
  core_.InitPanelState();
  ReadSettings();
  if (fields_.SystemSoundOn) cues_.Play(Cue::SystemLoop);
  ApplyLanguage();
  ApplyWindowStyle();
  ShowChanges();
  ArmTick();
}

void MainWindow::ReadSettings() {
  const StoredSettings stored = ReadStoredSettings(IniFile(WinIniPath()));
  // Applied as they are, even off the screen, as far as the window system reaches. win.ini counts
  // screen pixels; Qt places windows in pixels of the screen's (whole) scale factor.
  const int scale = ScaleFactor();
  const auto nearest = [scale](std::int32_t at) {
    return FloorDivide(std::clamp(at, -kFarthestPlace, kFarthestPlace), scale);
  };
  placed_.screen = QPoint(stored.Left, stored.Top);
  placed_.logical = QPoint(nearest(stored.Left), nearest(stored.Top));
  placed_.shown = placed_.logical;
  move(placed_.logical);
  fields_.CountdownStart = stored.CountdownStart;
  fields_.SystemSoundOn = stored.SystemSoundOn;
  fields_.AlertSoundOn = stored.AlertSoundOn;
  fields_.HangulMode = stored.HangulMode;
  alwaysOnTop_ = stored.AlwaysOnTop;
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Nobody can drag a window that has never been seen.
  if (windowHandle() == nullptr || !windowHandle()->isExposed()) placed_.shown = pos();
}

void MainWindow::ApplyLanguage() {
  ApplyMenuLanguage(*popupMenu_, fields_.HangulMode);
  setWindowTitle(MainWindowCaption(fields_.HangulMode, fields_.IsBirthday));
}

void MainWindow::SetClientWidth(int width) {
  // Fixed in either width; the frame's left and top edges stay where they are. Qt resizes a shown
  // window by sending the place of its client area, as it last heard of it, with the size, and
  // asks the window manager to read places as the client area's from then on. Before the window
  // manager's notice of where it put the window has come in (the first tick of a start on the
  // birthday), that place is the frame's; and a window manager may move the window when the
  // reading changes. Either moves the window by its border and title. So on X11 the width alone
  // is asked for, within limits loosened for it, and fixed once the window has it.
  const QWindow* shown = windowHandle();
  if (shown == nullptr || !shown->isVisible() || !OnX11() ||
      (width == this->width() && !widthOnHold_)) {
    widthOnHold_.reset();
    return setFixedSize(width, kPanelHeight);
  }
  setMinimumSize(std::min(width, this->width()), kPanelHeight);
  setMaximumSize(std::max(width, this->width()), kPanelHeight);
  widthOnHold_ = width;
  X11AskForClientSize(*shown, QSize(width, kPanelHeight) * ScaleFactor());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (widthOnHold_ && width() == *widthOnHold_)
    setFixedSize(*std::exchange(widthOnHold_, std::nullopt), kPanelHeight);
}

void MainWindow::BirthdayBegan() {
  SetClientWidth(kBirthdayClientWidth);
  ShowPicture(true);
  // Only the caption: the menus keep their texts.
  setWindowTitle(MainWindowCaption(fields_.HangulMode, true));
}

void MainWindow::BirthdayEnded() {
  SetClientWidth(kNormalClientWidth);
  ShowPicture(false);
  // IsBirthday is false by now, so this puts back the ordinary caption.
  ApplyLanguage();
}

void MainWindow::ShowPicture(bool shown) {
  pictureView_->setEnabled(shown);
  pictureView_->setVisible(shown);
}

void MainWindow::OpenAbout() {
  // Built afresh for each showing and gone when it closes; how it closed does not matter. The
  // tick goes on inside its wait.
  AboutBox box(fields_.IsBirthday, this);
  box.exec();
}

void MainWindow::ApplyWindowStyle() {
  // A title bar with no system menu and no minimise, maximise or close button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (alwaysOnTop_) flags |= Qt::WindowStaysOnTopHint;
  PopupItemAt(*popupMenu_, kOnTopItem)->setChecked(alwaysOnTop_);
  if (QWindow* shown = windowHandle()) {
    // Changed in place on the existing window: it neither disappears nor moves, and the
    // window manager is asked to restack it.
    overrideWindowFlags(flags);
    shown->setFlags(flags);
  } else {
    setWindowFlags(flags);
  }
}

void MainWindow::ToggleAlwaysOnTop() {
  // The check mark decides, not AlwaysOnTop.
  alwaysOnTop_ = !PopupItemAt(*popupMenu_, kOnTopItem)->isChecked();
  ApplyWindowStyle();
}

void MainWindow::ChooseKorean() {
  fields_.HangulMode = true;
  ApplyLanguage();
}

void MainWindow::ChooseEnglish() {
  fields_.HangulMode = false;
  ApplyLanguage();
}

void MainWindow::Tick() {
  sinceSample_.start();
  core_.Tick(clock_.Now());
  ShowChanges();
  announcer_.AfterTick(core_.Sample().NowSec, core_.State());
  ArmTick();
}

void MainWindow::Press(int x, int y) {
  core_.Press(x, y);
  ShowPress();
}

void MainWindow::PressFace(TPanelMode face) {
  core_.PressFace(face);
  ShowPress();
}

void MainWindow::ShowPress() {
  ShowChanges();
  announcer_.AfterPress();
  ArmTick();
}

void MainWindow::ArmTick() {
  const TickPlan plan = core_.NextTick();
  if (plan.busy) {
    // A repeating timer keeps its 10 ms beat; one already beating is left alone.
    if (!tickTimer_->isActive() || tickTimer_->isSingleShot()) {
      tickTimer_->setSingleShot(false);
      tickTimer_->start(kTickMs);
    }
    return;
  }
  // The plan counts from the last sample; a press or a menu choice may come long after it.
  const qint64 waitUs = qint64{plan.afterMs} * 1000 - sinceSample_.nsecsElapsed() / 1000;
  tickTimer_->setSingleShot(true);
  tickTimer_->start(static_cast<int>(std::max<qint64>(0, (waitUs + 999) / 1000)));
}

void MainWindow::WatchClockChanges(ClockChangeWatch& watch) {
  watch.OnChange([this] { ClockWasSet(); });
}

void MainWindow::ClockWasSet() {
  // A busy panel ticks within 10 ms anyway; a sleeping one shows the new time now.
  if (tickTimer_->isActive() && !tickTimer_->isSingleShot()) return;
  Tick();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // A key held down repeats its press, as repeated clicks would.
  if (const std::optional<TPanelMode> face = FaceOfKey(*event)) return PressFace(*face);
  // The menu is reachable without a mouse; once open, the keyboard works it as any menu.
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (!menuKey) return QWidget::keyPressEvent(event);
  popupMenu_->popup(panelView_->mapToGlobal(QPoint(0, 0)));
}

int MainWindow::ScaleFactor() const {
  const QScreen* shownOn = screen();
  return shownOn ? std::max(1, qRound(shownOn->devicePixelRatio())) : 1;
}

void MainWindow::ShowChanges() {
  panelView_->FlushDamage(panelCanvas_);
  pictureView_->FlushDamage(pictureCanvas_);
}

void MainWindow::OpenSetup() {
  {
    // The tick goes on inside the dialog's event loop.
    SetupDialog dialog(fields_, clock_, timeSetter_, this);
    dialog.exec();
    // Limited as the box limits a value when the focus leaves it: one confirmed without leaving
    // the box (Enter, Escape, the close box) would otherwise be a start the panel cannot show.
    fields_.CountdownStart = std::clamp(dialog.Values().CountdownStart, 0, kCountdownStartMax);
    fields_.SystemSoundOn = dialog.Values().SystemSoundOn;
    fields_.AlertSoundOn = dialog.Values().AlertSoundOn;
  }
  // CountdownLeft stays: a running countdown goes on, the next one starts from the new value.
  cues_.Play(fields_.SystemSoundOn ? Cue::SystemLoop : Cue::Silence);
}

void MainWindow::SaveAndClose() {
  if (settingsSaver_.Busy()) return;
  // A window still where win.ini put it keeps the stored values exactly, even those that the
  // scale factor does not divide.
  const bool unmoved = pos() == placed_.logical || pos() == placed_.shown;
  const QPoint at = unmoved ? placed_.screen : pos() * ScaleFactor();
  // The values of the moment Close is chosen, however long the write waits.
  settingsSaver_.Start(WinIniPath(),
                       {at.x(), at.y(), fields_.CountdownStart, fields_.SystemSoundOn,
                        fields_.AlertSoundOn, fields_.HangulMode, alwaysOnTop_},
                       [this](const std::optional<std::string>& failure) {
                         if (failure) return ShowErrorBox(this, failure->c_str());
                         // The sounds are part of the program's image: there is nothing to
                         // release before closing.
                         close();
                       });
}

}  // namespace tavorin
