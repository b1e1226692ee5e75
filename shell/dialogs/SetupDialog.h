// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <cstdint>

#include "Clock.h"
#include "FormFields.h"
#include "SystemTimeSetter.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavorin {

class GroupFrame;
class IntegerSpinBox;

// What the dialog hands back to the main window when it closes, however it closes.
struct SetupValues {
  std::int32_t CountdownStart = 0;
  bool SystemSoundOn = false;
  bool AlertSoundOn = false;
};

// The hour and minute chosen in the dialog, and the clock's when it opened.
struct ClockPick {
  std::uint16_t PickHour = 0;
  std::uint16_t PickMinute = 0;
  std::uint8_t OpenHour = 0;
  std::uint8_t OpenMinute = 0;
};

// "Setupbox": sets the computer's hour and minute (on OK only), the countdown start and the two
// sound switches. It reads the main window's fields and the clock once, when it is created; the
// main window takes Values() back after it closed.
class SetupDialog : public QDialog {
  Q_OBJECT

 public:
  SetupDialog(const FormFields& owner, const Clock& clock, SystemTimeSetter& timeSetter,
              QWidget* parent);

  const SetupValues& Values() const { return values_; }

  // A readout format in Korean and in English.
  using Formats = const char* const[2];

 private:
  void SetUp(const FormFields& owner);
  void ApplyTexts(bool hangul);
  void PlaceControls();
  // Where a text is wider than the place the layout gives it, moves the controls after it on its
  // row and grows the groups and the dialog; where every text fits, nothing moves.
  void MakeRoomForTexts();
  int WidestReadout() const;
  void HourChanged();
  void MinuteChanged();
  void CountdownChanged();
  void SystemSoundClicked();
  void AlertSoundClicked();
  void SetClockIfChanged();
  void ShowReadout(const Formats& formats, std::int32_t seconds);

  const Clock& clock_;
  SystemTimeSetter& timeSetter_;
  bool hangul_ = false;
  SetupValues values_;
  ClockPick pick_;

  GroupFrame* timeGroup_;
  IntegerSpinBox* hourBox_;
  QLabel* hourUnit_;
  IntegerSpinBox* minuteBox_;
  QLabel* minuteUnit_;
  GroupFrame* countdownGroup_;
  IntegerSpinBox* countdownBox_;
  QLabel* secondsUnit_;
  QLabel* readout_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  GroupFrame* soundGroup_;
  QCheckBox* systemSoundBox_;
  QCheckBox* alertSoundBox_;
};

}  // namespace tavorin
