// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavorin::e2e {

// Records what a sound server plays: parec on a sink's monitor source, mono 16-bit at 44100 Hz,
// read through a pipe by a thread of its own so that the arrival of each piece is timed.
class SoundRecorder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kRate = 44100;

  // Starts recording `monitor` of the sound server at `server` (the one PULSE_SERVER names when
  // empty); the recording has begun once SampleCount() grows.
  explicit SoundRecorder(const std::string& monitor, const std::string& server = {});
  ~SoundRecorder();  // stops parec
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  std::size_t SampleCount() const;
  // Waits until at least `count` samples have arrived; false if that takes longer than `timeout`.
  bool WaitForSamples(std::size_t count, Clock::duration timeout) const;
  // Waits for the first sample from index `from` on whose magnitude reaches `level` and returns
  // when it played: its arrival time less the samples that followed it in the same read.
  std::optional<Clock::time_point> WaitForLevel(std::size_t from, double level,
                                                Clock::duration timeout) const;
  // Everything recorded so far, as fractions of full scale.
  std::vector<double> Samples() const;

 private:
  void ReadLoop();

  pid_t pid_ = -1;
  int pipe_ = -1;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<double> samples_;
  struct Read {
    std::size_t end;  // samples_ index just past this read
    Clock::time_point at;
  };
  std::vector<Read> reads_;
  std::thread reader_;
};

}  // namespace tavorin::e2e
