// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "SetupDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <initializer_list>

#include "CentreOnScreen.h"
#include "GroupFrame.h"
#include "IntegerSpinBox.h"
#include "NarrowSans.h"
#include "TimeLimits.h"

namespace tavorin {

namespace {

constexpr int kClientWidth = 312;
constexpr int kClientHeight = 152;
constexpr int kDialogPointSize = 8;
constexpr int kReadoutPointSize = 11;
const QColor kTimeGroupColour(0, 0, 50);
const QColor kReadoutColour(255, 0, 0);
// The least room between a unit's text and the box that follows it on the row.
constexpr int kUnitGap = 4;

// Each control's font size and caption, Korean and English, in the order they are set.
struct ControlText {
  const char* control;
  int koreanSize;
  const char* korean;
  int englishSize;
  const char* english;
};

constexpr ControlText kControlTexts[] = {
    {"timeGroup", 10, "현재 시간 설정", 9, "Set Present Time"},
    {"countdownGroup", 10, "카운트다운 시작 지정", 9, "Define C-Down Start Pos."},
    {"soundGroup", 10, "소리 설정", 9, "Sounds"},
    {"hourUnit", 12, "시", 9, "Hour(s)"},
    {"minuteUnit", 12, "분", 9, "Minute(s)"},
    {"secondsUnit", 12, "초 (0..599)", 9, "second(s)(0..599)"},
    {"systemSoundBox", 10, "동작음", 9, "System sound"},
    {"alertSoundBox", 10, "경고음", 9, "Alert sound"},
};

// The readout as set-up writes it, and as the countdown box's change rule rewrites it.
constexpr SetupDialog::Formats kSetUpReadout = {"%d분 %d초", "%dMin %dSec"};
constexpr SetupDialog::Formats kChangedReadout = {"%d분 %d초", "%d Minute(s) %d Second(s)"};

// A control's own font size: from then on it no longer follows its container's size; the rest of
// its font still does.
void SetFontSize(QWidget* control, int points) {
  QFont size;
  size.setPointSize(points);
  control->setFont(size);
}

// A control's own text colour, passed on to the controls inside it that have none of their own.
void SetFontColour(QWidget* control, const QColor& colour) {
  QPalette own;
  own.setColor(QPalette::WindowText, colour);
  own.setColor(QPalette::Text, colour);
  control->setPalette(own);
}

template <typename Control, typename... Args>
Control* Place(QWidget* container, const char* name, QRect geometry, Args&&... args) {
  auto* control = new Control(std::forward<Args>(args)..., container);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

// A label sized to its text, with its top-left corner where the layout puts it.
QLabel* PlaceLabel(QWidget* container, const char* name, int left, int top) {
  return Place<QLabel>(container, name, QRect(left, top, 1, 1));
}

}  // namespace

SetupDialog::SetupDialog(const FormFields& owner, const Clock& clock, SystemTimeSetter& timeSetter,
                         QWidget* parent)
    : QDialog(parent),
      clock_(clock),
      timeSetter_(timeSetter),
      timeGroup_(Place<GroupFrame>(this, "timeGroup", {8, 8, 185, 57})),
      hourBox_(Place<IntegerSpinBox>(timeGroup_, "hourBox", {8, 24, 41, 22}, 0, kHourMax)),
      hourUnit_(PlaceLabel(timeGroup_, "hourUnit", 56, 32)),
      minuteBox_(Place<IntegerSpinBox>(timeGroup_, "minuteBox", {88, 24, 41, 22}, 0, kMinuteMax)),
      minuteUnit_(PlaceLabel(timeGroup_, "minuteUnit", 136, 32)),
      countdownGroup_(Place<GroupFrame>(this, "countdownGroup", {8, 72, 185, 73})),
      countdownBox_(Place<IntegerSpinBox>(countdownGroup_, "countdownBox", {8, 16, 73, 22}, 0,
                                          kCountdownStartMax)),
      secondsUnit_(PlaceLabel(countdownGroup_, "secondsUnit", 88, 24)),
      readout_(PlaceLabel(countdownGroup_, "readout", 8, 48)),
      okButton_(Place<QPushButton>(this, "okButton", {200, 88, 105, 25})),
      cancelButton_(Place<QPushButton>(this, "cancelButton", {200, 120, 105, 25})),
      soundGroup_(Place<GroupFrame>(this, "soundGroup", {200, 8, 105, 73})),
      systemSoundBox_(Place<QCheckBox>(soundGroup_, "systemSoundBox", {8, 16, 89, 17})),
      alertSoundBox_(Place<QCheckBox>(soundGroup_, "alertSoundBox", {8, 40, 81, 17})) {
  setObjectName(QStringLiteral("Setupbox"));
  setWindowTitle(QStringLiteral("Setupbox"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);
  QFont dialogFont = QApplication::font();
  dialogFont.setPointSize(kDialogPointSize);
  if (!owner.HangulMode) dialogFont.setFamily(NarrowSansFamily());
  setFont(dialogFont);

  countdownBox_->SetMaxLength(3);
  okButton_->setText(QStringLiteral("OK"));
  okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  okButton_->setDefault(true);
  cancelButton_->setText(QStringLiteral("Cancel"));
  cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  PlaceControls();

  connect(hourBox_, &IntegerSpinBox::changed, this, &SetupDialog::HourChanged);
  connect(minuteBox_, &IntegerSpinBox::changed, this, &SetupDialog::MinuteChanged);
  connect(countdownBox_, &IntegerSpinBox::changed, this, &SetupDialog::CountdownChanged);
  connect(systemSoundBox_, &QCheckBox::toggled, this, &SetupDialog::SystemSoundClicked);
  connect(alertSoundBox_, &QCheckBox::toggled, this, &SetupDialog::AlertSoundClicked);
  connect(okButton_, &QPushButton::clicked, this, [this] {
    SetClockIfChanged();
    accept();
  });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  SetUp(owner);
  MakeRoomForTexts();
  CentreOnScreen(*this, parentWidget());
  hourBox_->setFocus(Qt::OtherFocusReason);
  hourBox_->selectAll();
}

void SetupDialog::PlaceControls() {
  // Tab order: the time group, the countdown group, OK, Cancel, the sound group.
  QWidget* const tabOrder[] = {hourBox_,      minuteBox_,      countdownBox_, okButton_,
                               cancelButton_, systemSoundBox_, alertSoundBox_};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void SetupDialog::SetUp(const FormFields& owner) {
  const LocalDateTime now = clock_.Now();
  pick_.PickHour = now.hour;
  pick_.OpenHour = static_cast<std::uint8_t>(now.hour);
  pick_.PickMinute = now.minute;
  pick_.OpenMinute = static_cast<std::uint8_t>(now.minute);

  values_ = {owner.CountdownStart, owner.SystemSoundOn, owner.AlertSoundOn};
  hangul_ = owner.HangulMode;
  if (values_.SystemSoundOn) systemSoundBox_->setChecked(true);
  if (values_.AlertSoundOn) alertSoundBox_->setChecked(true);

  ApplyTexts(hangul_);

  ShowReadout(kSetUpReadout, values_.CountdownStart);

  hourBox_->SetValue(pick_.PickHour);
  minuteBox_->SetValue(pick_.PickMinute);
  countdownBox_->SetValue(values_.CountdownStart);
}

void SetupDialog::ApplyTexts(bool hangul) {
  for (const ControlText& text : kControlTexts) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(text.control));
    SetFontSize(control, hangul ? text.koreanSize : text.englishSize);
    if (control == timeGroup_) SetFontColour(timeGroup_, kTimeGroupColour);
    const QString caption = QString::fromUtf8(hangul ? text.korean : text.english);
    if (auto* group = qobject_cast<QGroupBox*>(control)) {
      group->setTitle(caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(caption);
      label->adjustSize();
    } else {
      static_cast<QCheckBox*>(control)->setText(caption);
    }
  }
}

void SetupDialog::MakeRoomForTexts() {
  // A unit wider than the gap before the next box on its row pushes that box and its unit right.
  const int minuteShift =
      std::max(0, hourUnit_->geometry().right() + 1 + kUnitGap - minuteBox_->x());
  for (QWidget* control : std::initializer_list<QWidget*>{minuteBox_, minuteUnit_})
    control->move(control->x() + minuteShift, control->y());
  for (QCheckBox* box : {systemSoundBox_, alertSoundBox_})
    box->resize(std::max(box->width(), box->sizeHint().width()), box->height());

  // The two groups on the left keep one width, wide enough for the widest readout a typed or
  // stored start can give; the column on the right moves over by what they grow.
  const int widestReadout = readout_->x() + WidestReadout();
  const int leftWidth =
      std::max(timeGroup_->WidthNeeded(), countdownGroup_->WidthNeeded(widestReadout));
  const int leftGrowth = std::max(0, leftWidth - timeGroup_->width());
  for (GroupFrame* group : {timeGroup_, countdownGroup_})
    group->resize(group->width() + leftGrowth, group->height());
  for (QWidget* control : std::initializer_list<QWidget*>{okButton_, cancelButton_, soundGroup_})
    control->move(control->x() + leftGrowth, control->y());
  const int soundGrowth = std::max(0, soundGroup_->WidthNeeded() - soundGroup_->width());
  soundGroup_->resize(soundGroup_->width() + soundGrowth, soundGroup_->height());
  setFixedSize(kClientWidth + leftGrowth + soundGrowth, kClientHeight);
}

int SetupDialog::WidestReadout() const {
  // Three-digit minutes and seconds (a start typed as "-99" shows 255 and 217) make the longest.
  const QFontMetrics metrics(readout_->font());
  int widest = 0;
  for (const Formats* formats : {&kSetUpReadout, &kChangedReadout})
    widest = std::max(widest, metrics.horizontalAdvance(
                                  QString::asprintf((*formats)[hangul_ ? 0 : 1], 255u, 255u)));
  return widest;
}

void SetupDialog::HourChanged() {
  pick_.PickHour = static_cast<std::uint16_t>(hourBox_->Value());
}

void SetupDialog::MinuteChanged() {
  pick_.PickMinute = static_cast<std::uint16_t>(minuteBox_->Value());
}

void SetupDialog::CountdownChanged() {
  // As typed: the box limits the value only when the focus leaves it.
  values_.CountdownStart = countdownBox_->Value();
  ShowReadout(kChangedReadout, values_.CountdownStart);
}

void SetupDialog::ShowReadout(const Formats& formats, std::int32_t seconds) {
  SetFontSize(readout_, kReadoutPointSize);
  SetFontColour(readout_, kReadoutColour);
  // Minutes and seconds go into the text as bytes: a negative start shows as large numbers.
  readout_->setText(QString::asprintf(
      formats[hangul_ ? 0 : 1], static_cast<unsigned>(static_cast<std::uint8_t>(seconds / 60)),
      static_cast<unsigned>(static_cast<std::uint8_t>(seconds % 60))));
  readout_->adjustSize();
}

void SetupDialog::SystemSoundClicked() {
  values_.SystemSoundOn = systemSoundBox_->isChecked();
}

void SetupDialog::AlertSoundClicked() {
  values_.AlertSoundOn = alertSoundBox_->isChecked();
}

void SetupDialog::SetClockIfChanged() {
  if (pick_.PickHour == pick_.OpenHour && pick_.PickMinute == pick_.OpenMinute) return;
  // An hour or minute typed out of range and confirmed with Enter never reached the bounds; it
  // must not roll the clock into another hour or day.
  if (pick_.PickHour > kHourMax || pick_.PickMinute > kMinuteMax) return;
  LocalDateTime time = clock_.Now();
  time.hour = pick_.PickHour;
  time.minute = pick_.PickMinute;
  timeSetter_.SetLocalTime(time);
}

}  // namespace tavorin
