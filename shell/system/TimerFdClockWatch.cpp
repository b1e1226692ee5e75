// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "TimerFdClockWatch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace tavorin {

TimerFdClockWatch::TimerFdClockWatch(std::chrono::milliseconds expiry) : expiry_(expiry) {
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
  // An absolute expiry counted from the wall clock's present reading: one that lies already in
  // the past would make the timer readable again at once.
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
  const auto ahead = std::chrono::duration_cast<std::chrono::nanoseconds>(expiry_).count();
  itimerspec when{};
  when.it_value.tv_sec = now.tv_sec + static_cast<time_t>(ahead / 1'000'000'000);
  when.it_value.tv_nsec = now.tv_nsec + static_cast<long>(ahead % 1'000'000'000);
  if (when.it_value.tv_nsec >= 1'000'000'000) {
    when.it_value.tv_sec += 1;
    when.it_value.tv_nsec -= 1'000'000'000;
  }
  return timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) == 0;
}

void TimerFdClockWatch::Readable() {
  // The read says why the timer woke: it fails with ECANCELED after a setting of the clock, and
  // gives the count of expiries when the wall clock reached the expiry. Either way the timer is
  // empty afterwards, and armed again from now for the next setting.
  std::uint64_t expirations = 0;
  const ssize_t got = ::read(fd_, &expirations, sizeof expirations);
  const bool clockSet = got < 0 && errno == ECANCELED;
  if (!clockSet && got != static_cast<ssize_t>(sizeof expirations)) return;  // nothing to read
  Arm();
  if (clockSet && changed_) changed_();
}

}  // namespace tavorin
