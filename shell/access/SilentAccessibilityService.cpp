// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "SilentAccessibilityService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>

#include "ProgramVersion.h"

namespace tavorin {

void TurnScreenReadersOffIfTheirServiceIsSilent(std::chrono::milliseconds patience) {
  // An accessibility bus named by hand takes Qt straight to it, past the session bus.
  if (!qEnvironmentVariableIsEmpty("AT_SPI_BUS_ADDRESS")) return;
  QDBusConnection session = QDBusConnection::sessionBus();
  if (!session.isConnected()) return;
  QDBusMessage ask = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  ask << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
  // Qt asks only a service that is already there: this starts none either.
  ask.setAutoStartService(false);
  const QDBusMessage answer = session.call(ask, QDBus::Block, static_cast<int>(patience.count()));
  // Any answer, an error included, comes as fast to Qt's own questions.
  if (answer.type() != QDBusMessage::ErrorMessage ||
      answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"))
    return;
  // The bridge takes this variable before it looks at the session bus, and fails at once to
  // connect to a path that is no socket.
  qputenv("AT_SPI_BUS_ADDRESS", "unix:path=/dev/null");
  std::fprintf(stderr,
               "%s: the accessibility service (org.a11y.Bus) does not answer: screen readers are "
               "off for this run\n",
               kProgramName);
}

}  // namespace tavorin
