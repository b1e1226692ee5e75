#include "TimeServiceSetter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QElapsedTimer>
#include <ctime>

namespace tavorin {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");

// An authorisation prompt may stay open a while; the answer is only awaited to know whether the
// service was there at all.
constexpr int kAnswerTimeoutMs = 10 * 60 * 1000;

void SetClockDirectly(std::int64_t microseconds) {
  timespec when{};
  when.tv_sec = static_cast<std::time_t>(microseconds / 1'000'000);
  when.tv_nsec = static_cast<long>(microseconds % 1'000'000) * 1000;
  // Refused without the right to change the clock: the clock stays as it is.
  (void)clock_settime(CLOCK_REALTIME, &when);
}

bool NoServiceAnswered(const QDBusError& error) {
  return error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer;
}

}  // namespace

std::optional<std::int64_t> LocalTimeToEpochMicroseconds(const LocalDateTime& time) {
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 || time.hour > 23 ||
      time.minute > 59 || time.second > 59 || time.msec > 999)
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

TimeServiceSetter::TimeServiceSetter(QObject* parent) : QObject(parent) {}

void TimeServiceSetter::SetLocalTime(const LocalDateTime& time) {
  const std::optional<std::int64_t> target = LocalTimeToEpochMicroseconds(time);
  if (!target) return;
  QElapsedTimer sinceAsked;
  sinceAsked.start();

  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) {
    SetClockDirectly(*target);
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
  // Absolute microseconds, not relative; interactive, so that polkit may ask the user.
  call << static_cast<qlonglong>(*target) << false << true;
  call.setInteractiveAuthorizationAllowed(true);
  auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [answer, target = *target, sinceAsked] {
    answer->deleteLater();
    if (!answer->isError() || !NoServiceAnswered(answer->error())) return;
    // The time the question took has passed on the clock too.
    SetClockDirectly(target + sinceAsked.nsecsElapsed() / 1000);
  });
}

}  // namespace tavorin
