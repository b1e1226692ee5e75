#pragma once

#include <QEventLoop>
#include <QTimer>

namespace tavorin {

// Lets the event loop run for a while, so that timers fire as they would in the program.
inline void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace tavorin
