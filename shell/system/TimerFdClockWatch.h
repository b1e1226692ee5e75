#pragma once

#include <QObject>

#include "ClockChangeWatch.h"

class QSocketNotifier;

namespace tavorin {

// Learns of every setting of the system clock from the kernel: a timer on the wall clock that is
// set never to expire, and that the kernel cancels whenever the wall clock is set.
class TimerFdClockWatch : public QObject, public ClockChangeWatch {
  Q_OBJECT

 public:
  TimerFdClockWatch();
  ~TimerFdClockWatch() override;

  void OnChange(std::function<void()> changed) override;
  // False when the kernel offered no such timer; the panel then learns of a set clock only at
  // its next planned tick.
  bool Watching() const { return fd_ >= 0; }

 private:
  bool Arm();
  void Readable();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace tavorin
