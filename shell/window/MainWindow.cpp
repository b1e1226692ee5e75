// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "MainWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <vector>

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
#include "X11Adapter.h"

namespace tavorin {
namespace {

// The window's width on an ordinary day, and on the birthday when the picture shows beside the
// panel. The height never changes.
constexpr int kNormalClientWidth = kPanelWidth;
constexpr int kBirthdayClientWidth = kPanelWidth + kPictureWidth;

Point ToPoint(QPoint p) {
  return {p.x(), p.y()};
}

QPoint ToQPoint(Point p) {
  return {p.x, p.y};
}

// The areas of the monitors, in the pixels Qt places windows in.
std::vector<Rect> Monitors() {
  std::vector<Rect> monitors;
  for (const QScreen* monitor : QGuiApplication::screens()) {
    const QRect area = monitor->geometry();
    monitors.push_back({area.left(), area.top(), area.left() + area.width(),
                        area.top() + area.height()});
  }
  return monitors;
}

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
  placement_.emplace(Point{stored.Left, stored.Top}, ScaleFactor(), Monitors(),
                     Size{width(), height()});
  move(ToQPoint(placement_->Put()));
  fields_.CountdownStart = stored.CountdownStart;
  fields_.SystemSoundOn = stored.SystemSoundOn;
  fields_.AlertSoundOn = stored.AlertSoundOn;
  fields_.HangulMode = stored.HangulMode;
  alwaysOnTop_ = stored.AlwaysOnTop;
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  placement_->Moved(ToPoint(geometry().topLeft()), sinceShown_.isValid()
                                        ? std::optional<std::int64_t>(sinceShown_.elapsed())
                                        : std::nullopt);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  windowHandle()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && !sinceShown_.isValid() &&
      windowHandle()->isExposed())
    FirstShown();
  return QWidget::eventFilter(watched, event);
}

void MainWindow::FirstShown() {
  sinceShown_.start();
  const QSize outer = frameGeometry().size();
  if (const auto whole = placement_->KeepWhole(ToPoint(pos()), {outer.width(), outer.height()}))
    move(ToQPoint(*whole));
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
  const bool askX11 = shown != nullptr && shown->isVisible() && X11Direct();
  ApplyWidthLimits(widthHold_.Change(width, this->width(), askX11));
  if (widthHold_.Holding()) X11AskForClientSize(*shown, QSize(width, kPanelHeight) * ScaleFactor());
}

void MainWindow::ApplyWidthLimits(WidthLimits limits) {
  if (limits.min == limits.max) return setFixedSize(limits.min, kPanelHeight);
  setMinimumSize(limits.min, kPanelHeight);
  setMaximumSize(limits.max, kPanelHeight);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (const std::optional<WidthLimits> fixed = widthHold_.Resized(width()))
    ApplyWidthLimits(*fixed);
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
  // While Setup is open the application's pixmap cache keeps nothing. The style would keep what it
  // draws for the dialog's controls there, under keys made from their palettes and icons, which
  // die with the dialog: the pictures would stay until the cache's 10 MB limit, and this Qt keeps
  // their keys even once the cache is cleared, some 4 kB more with every Setup. Drawn afresh
  // instead, the dialog's few controls cost nothing anyone could see.
  const int limit = QPixmapCache::cacheLimit();
  QPixmapCache::setCacheLimit(0);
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
  QPixmapCache::setCacheLimit(limit);
  // CountdownLeft stays: a running countdown goes on, the next one starts from the new value.
  cues_.Play(fields_.SystemSoundOn ? Cue::SystemLoop : Cue::Silence);
}

void MainWindow::SaveAndClose() {
  if (settingsSaver_.Busy()) return;
  const Point at = placement_->ToStore(ToPoint(geometry().topLeft()), ToPoint(pos()));
  // The values of the moment Close is chosen, however long the write waits.
  settingsSaver_.Start(WinIniPath(),
                       {at.x, at.y, fields_.CountdownStart, fields_.SystemSoundOn,
                        fields_.AlertSoundOn, fields_.HangulMode, alwaysOnTop_},
                       [this](const std::optional<std::string>& failure) {
                         if (failure) return ShowErrorBox(this, failure->c_str());
                         // The sounds are part of the program's image: there is nothing to
                         // release before closing.
                         close();
                       });
}

}  // namespace tavorin
