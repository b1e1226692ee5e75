#include "TimerFdClockWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cstdint>
#include <limits>

namespace tavorin {

TimerFdClockWatch::TimerFdClockWatch() {
  fd_ = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd_ >= 0 && !Arm()) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return;
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TimerFdClockWatch::Readable);
}

TimerFdClockWatch::~TimerFdClockWatch() {
  if (fd_ < 0) return;
  delete notifier_;
  ::close(fd_);
}

void TimerFdClockWatch::OnChange(std::function<void()> changed) {
  changed_ = std::move(changed);
}

bool TimerFdClockWatch::Arm() {
  // An absolute expiry the wall clock never reaches; only a setting of the clock wakes it.
  itimerspec never{};
  never.it_value.tv_sec = std::numeric_limits<time_t>::max();
  return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &never, nullptr) == 0;
}

void TimerFdClockWatch::Readable() {
  // The read fails with ECANCELED after a setting of the clock; either way it empties the timer
  // so that it stops reporting itself readable, and it is armed again for the next setting.
  std::uint64_t expirations = 0;
  [[maybe_unused]] const ssize_t got = ::read(fd_, &expirations, sizeof expirations);
  Arm();
  if (changed_) changed_();
}

}  // namespace tavorin
