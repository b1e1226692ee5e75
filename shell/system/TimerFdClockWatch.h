// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <chrono>

#include "ClockChangeWatch.h"

class QSocketNotifier;

namespace tavorin {

// Learns of every setting of the system clock from the kernel: a timer on the wall clock that is
// set to expire far beyond any run of the program, and that the kernel cancels whenever the wall
// clock is set.
class TimerFdClockWatch : public QObject, public ClockChangeWatch {
  Q_OBJECT

 public:
  // About ten years: even a clock sped up a thousandfold takes days to get there.
  static constexpr std::chrono::milliseconds kFarAhead = std::chrono::hours(24 * 3652);

  // `expiry` is how far ahead of the wall clock the timer is armed, each time it is armed.
  explicit TimerFdClockWatch(std::chrono::milliseconds expiry = kFarAhead);
  ~TimerFdClockWatch() override;

  void OnChange(std::function<void()> changed) override;

 private:
  bool Arm();
  void Readable();

  std::chrono::milliseconds expiry_;
  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace tavorin
