#pragma once

#include <QObject>
#include <cstdint>
#include <optional>

#include "SystemTimeSetter.h"

namespace tavorin {

// Sets the computer's clock through the system's time service (SetTime of
// org.freedesktop.timedate1 on the system bus), which asks polkit whether this user may, and may
// ask the user to authorise. The request is sent without waiting for the answer. Only when no
// such service answers does it set the clock itself, which needs the right to change the clock.
// Every failure is swallowed.
class TimeServiceSetter : public QObject, public SystemTimeSetter {
  Q_OBJECT

 public:
  explicit TimeServiceSetter(QObject* parent = nullptr);
  void SetLocalTime(const LocalDateTime& time) override;
};

// The local time as microseconds since the epoch, by the C library and the zone's daylight rule
// (a local time that does not exist, or exists twice, gets the library's choice). None when a
// field is out of range or the library cannot convert it.
std::optional<std::int64_t> LocalTimeToEpochMicroseconds(const LocalDateTime& time);

}  // namespace tavorin
