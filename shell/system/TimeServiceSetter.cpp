// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "TimeServiceSetter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <ctime>
#include <thread>
#include <utility>

#include "TimeLimits.h"

namespace tavorin {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");

std::int64_t WallClockMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
}

bool NoServiceAnswered(const QString& errorName) {
  return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         errorName == QLatin1String("org.freedesktop.DBus.Error.NoServer");
}

// On the request's own thread: every step here may wait on the bus.
void AskTheTimeService(std::int64_t step, const DirectClockSetter& setDirectly) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    setDirectly(WallClockMicroseconds() + step);
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
  // Relative microseconds; interactive, so that polkit may ask the user.
  call << static_cast<qlonglong>(step) << true << true;
  call.setInteractiveAuthorizationAllowed(true);
  const QDBusMessage answer =
      bus.call(call, QDBus::Block, static_cast<int>(TimeServiceSetter::kAnswerBound.count()));
  if (answer.type() == QDBusMessage::ErrorMessage && NoServiceAnswered(answer.errorName()))
    setDirectly(WallClockMicroseconds() + step);
}

}  // namespace

void SetClockDirectly(std::int64_t epochMicroseconds) {
  timespec when{};
  when.tv_sec = static_cast<std::time_t>(epochMicroseconds / 1'000'000);
  when.tv_nsec = static_cast<long>(epochMicroseconds % 1'000'000) * 1000;
  // Refused without the right to change the clock: the clock stays as it is.
  (void)clock_settime(CLOCK_REALTIME, &when);
}

std::optional<std::int64_t> LocalTimeToEpochMicroseconds(const LocalDateTime& time) {
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 || time.hour > kHourMax ||
      time.minute > kMinuteMax || time.second > kSecondMax || time.msec > 999)
    return std::nullopt;
  std::tm local{};
  local.tm_year = time.year - 1900;
  local.tm_mon = time.month - 1;
  local.tm_mday = time.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  local.tm_isdst = -1;  // the zone's rule decides whether daylight saving applies
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(seconds) * 1'000'000 + time.msec * 1000;
}

TimeServiceSetter::TimeServiceSetter(DirectClockSetter setDirectly)
    : setDirectly_(std::move(setDirectly)) {}

void TimeServiceSetter::SetLocalTime(const LocalDateTime& time) {
  const std::optional<std::int64_t> target = LocalTimeToEpochMicroseconds(time);
  if (!target) return;
  const std::int64_t step = *target - WallClockMicroseconds();
  underway_->fetch_add(1);
  // The thread owns copies of all it uses: it may outlive this object, and a process that ends
  // meanwhile simply ends it.
  std::thread([step, setDirectly = setDirectly_, underway = underway_] {
    AskTheTimeService(step, setDirectly);
    underway->fetch_sub(1);
  }).detach();
}

}  // namespace tavorin
