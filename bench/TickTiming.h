// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <QPoint>

#include "CueSink.h"
#include "MainWindow.h"
#include "MouseInput.h"
#include "SystemClock.h"

namespace tavorin {

using Moment = std::chrono::steady_clock::time_point;

// The system clock, noting when each tick reads it (the main window reads it once per tick).
class TickTimingClock : public Clock {
 public:
  mutable std::vector<Moment> reads;
  LocalDateTime Now() const override {
    reads.push_back(std::chrono::steady_clock::now());
    return clock_.Now();
  }

 private:
  SystemClock clock_;
};

class NoSound : public CueSink {
 public:
  void Play(Cue) override {}
};

// The main window on the timing clock, without sound, with the time setter given.
template <typename TimeSetter>
struct TimedWindow {
  TickTimingClock clock;
  NoSound sound;
  TimeSetter timeSetter;
  MainWindow form{clock, sound, timeSetter};

  // Shown and counting down: its RACING face pressed.
  void ShowCountingDown() {
    form.show();
    PressAt(form, QPoint(193, 118));
  }
};

// The largest gap, in milliseconds, between two successive ticks that overlap [from, to].
inline double LargestGapMs(const std::vector<Moment>& reads, Moment from, Moment to) {
  double largest = 0;
  for (std::size_t i = 1; i < reads.size(); ++i)
    if (reads[i] >= from && reads[i - 1] <= to)
      largest = std::max(
          largest, std::chrono::duration<double, std::milli>(reads[i] - reads[i - 1]).count());
  return largest;
}

}  // namespace tavorin
