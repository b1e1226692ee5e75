// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelDescription.h"

#include <algorithm>

namespace tavorin {
namespace {

constexpr const char* kFaceNames[4] = {"STOP", "SLOW", "NORMAL", "RACING"};  // by TPanelMode

struct Words {
  const char* left;  // after a countdown's time
  const char* ended;
  const char* held;  // after the time SLOW keeps on the panel
};

constexpr Words kEnglish = {"left", "ended", "held"};
constexpr Words kKorean = {"남음", "끝남", "멈춤"};

bool ShowsClock(const PanelState& state) {
  return state.ShownHour != kRepaint && state.ShownMinute != kRepaint;
}

QString ClockTime(const PanelState& state) {
  return QStringLiteral("%1:%2")
      .arg(state.ShownHour, 2, 10, QLatin1Char('0'))
      .arg(state.ShownMinute, 2, 10, QLatin1Char('0'));
}

// The countdown's minutes and seconds as the panel shows them; before its first step, the count.
QString CountdownTime(const PanelState& state, const FormFields& fields) {
  int minutes = state.ShownCdMinutes;
  int seconds = state.ShownCdSeconds;
  if (minutes == kRepaint || seconds == kRepaint) {
    const int left = std::max(fields.CountdownLeft, 0);
    minutes = left / 60 % 10;  // the panel has one minutes digit
    seconds = left % 60;
  }
  return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString FaceName(TPanelMode face) {
  return QString::fromLatin1(kFaceNames[face & 3]);
}

QString DescribePanel(const PanelState& state, const FormFields& fields) {
  const Words& words = fields.HangulMode ? kKorean : kEnglish;
  const QString mode = FaceName(state.Mode);
  auto with = [&](const QString& shown) { return mode + QStringLiteral(", ") + shown; };
  switch (state.Mode) {
    case mdStop:
      return with(QStringLiteral("0:00"));
    case mdSlow:
      // A countdown stopped by SLOW leaves an empty digit field; a clock leaves its time.
      return ShowsClock(state) ? with(ClockTime(state) + ' ' + QString::fromUtf8(words.held))
                               : mode;
    case mdNormal:
      return ShowsClock(state) ? with(ClockTime(state)) : mode;
    case mdRacing:
      if (state.CountdownDone) return with(QString::fromUtf8(words.ended));
      return with(CountdownTime(state, fields) + ' ' + QString::fromUtf8(words.left));
  }
  return mode;
}

}  // namespace tavorin
