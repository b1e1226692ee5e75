// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace tavorin {

// Lets the event loop run for a while, so that timers fire as they would in the program.
inline void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// Lets the event loop run until `condition` holds or `milliseconds` have passed; whether it held.
inline bool RunEventsUntil(const std::function<bool()>& condition, int milliseconds) {
  const QDeadlineTimer deadline(milliseconds);
  while (!condition() && !deadline.hasExpired()) RunEventsFor(5);
  return condition();
}

}  // namespace tavorin
