// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Stands in for the accessibility service on a session bus (the one DBUS_SESSION_BUS_ADDRESS
// names): it takes the name org.a11y.Bus, and answers late or never.
//
//   accessibility_service_standin silent | late:<ms>
//
// silent: takes every call and answers none. late:<ms>: answers nothing for that long, then every
// call, those that waited included, as a service does while no screen reader runs. "ready" on
// standard output says the name is taken.
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QThread>
#include <cstdio>

namespace {

class AccessibilityServiceStandIn : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }

  bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
    if (call.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        call.member() == QLatin1String("Get")) {
      // ScreenReaderEnabled and IsEnabled of org.a11y.Status: no screen reader runs.
      bus.send(call.createReply(QVariant::fromValue(QDBusVariant(false))));
      return true;
    }
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const QString mode = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode != QLatin1String("silent") && !mode.startsWith(QLatin1String("late:"))) {
    std::fprintf(stderr, "usage: %s silent|late:<ms>\n", argv[0]);
    return 2;
  }
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  AccessibilityServiceStandIn standIn;
  if (!bus.registerVirtualObject(QStringLiteral("/org/a11y/bus"), &standIn) ||
      !bus.registerService(QStringLiteral("org.a11y.Bus"))) {
    std::fprintf(stderr, "accessibility_service_standin: %s\n",
                 qPrintable(bus.lastError().message()));
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  // Calls wait for the event loop, which does not run meanwhile.
  if (mode == QLatin1String("silent")) {
    while (true) pause();
  }
  QThread::msleep(mode.mid(5).toULong());
  return app.exec();
}
