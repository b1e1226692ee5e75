// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Stands in for the system's time service on a private bus (the one DBUS_SYSTEM_BUS_ADDRESS
// names): it answers SetTime of org.freedesktop.timedate1 and never touches the clock.
//
//   time_service_standin <answer> <record file>
//
// answer: "accept" (an empty reply), "refuse" (access denied, as polkit's refusal comes back) or
// "slow:<ms>" (an empty reply after that long). Each call appends one line to the record file:
// "<usec> <relative> <interactive> <interactive authorisation allowed> <received>", numbers and
// 0/1, the last the wall clock's microseconds when the call came in. "ready" on standard output
// says the name is taken.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDateTime>
#include <QTimer>
#include <cstdio>
#include <string>

namespace {

class TimeServiceStandIn : public QDBusVirtualObject {
 public:
  TimeServiceStandIn(QString answer, std::FILE* record)
      : answer_(std::move(answer)), record_(record) {}

  QString introspect(const QString&) const override {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.timedate1\"><method name=\"SetTime\">"
        "<arg name=\"usec_utc\" type=\"x\" direction=\"in\"/>"
        "<arg name=\"relative\" type=\"b\" direction=\"in\"/>"
        "<arg name=\"interactive\" type=\"b\" direction=\"in\"/></method></interface>");
  }

  bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
    if (call.interface() != QLatin1String("org.freedesktop.timedate1") ||
        call.member() != QLatin1String("SetTime") || call.signature() != QLatin1String("xbb"))
      return false;
    const QList<QVariant> args = call.arguments();
    const long long received = QDateTime::currentMSecsSinceEpoch() * 1000;
    std::fprintf(record_, "%lld %d %d %d %lld\n", args[0].toLongLong(), args[1].toBool(),
                 args[2].toBool(), call.isInteractiveAuthorizationAllowed(), received);
    std::fflush(record_);
    if (answer_ == QLatin1String("refuse")) {
      bus.send(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                     QStringLiteral("Permission denied")));
    } else if (answer_.startsWith(QLatin1String("slow:"))) {
      QTimer::singleShot(answer_.mid(5).toInt(), [call, bus] { bus.send(call.createReply()); });
    } else {
      bus.send(call.createReply());
    }
    return true;
  }

 private:
  QString answer_;
  std::FILE* record_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s accept|refuse|slow:<ms> <record file>\n", argv[0]);
    return 2;
  }
  QCoreApplication app(argc, argv);
  std::FILE* record = std::fopen(argv[2], "a");
  if (!record) return 1;
  QDBusConnection bus = QDBusConnection::systemBus();
  TimeServiceStandIn standIn(QString::fromLocal8Bit(argv[1]), record);
  if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/timedate1"), &standIn) ||
      !bus.registerService(QStringLiteral("org.freedesktop.timedate1"))) {
    std::fprintf(stderr, "time_service_standin: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  return app.exec();
}
