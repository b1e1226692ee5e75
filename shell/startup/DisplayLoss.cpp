// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "DisplayLoss.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <string>

#include "EndAtOnce.h"
#include "ProgramVersion.h"

namespace tavorin {

namespace {

xcb_connection_t* watchedConnection = nullptr;
QtMessageHandler passOn = nullptr;

// Qt reports a broken X connection with a warning before it calls exit(), on whichever path it
// notices the loss: every message is the moment to look at the connection first.
void EndIfTheDisplayIsLost(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (xcb_connection_has_error(watchedConnection) != 0) {
    const std::string line =
        std::string(kProgramName) + ": the connection to the X server was lost\n";
    (void)!::write(STDERR_FILENO, line.data(), line.size());
    EndAtOnce(1);
  }
  if (passOn != nullptr) passOn(type, context, message);
}

}  // namespace

void EndAtOnceWhenTheDisplayIsLost() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  watchedConnection = x11->connection();
  passOn = qInstallMessageHandler(EndIfTheDisplayIsLost);
}

}  // namespace tavorin
