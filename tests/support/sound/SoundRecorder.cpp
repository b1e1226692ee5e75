// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "SoundRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace tavorin::e2e {

// Runs parec in a child that writes a PulseAudio monitor to a pipe as 16-bit mono samples at 44100
// Hz. A reader thread turns those bytes into samples under mutex_ and records, after each read,
// the sample count so far and the time the read arrived. SampleCount, WaitForSamples, WaitForLevel
// and Samples all take mutex_, and the waits sleep on arrived_, which the reader signals after
// every read. WaitForLevel uses the recorded read times to date a loud sample. The destructor
// stops parec first, so the reader meets the end of the pipe and can be joined.
SoundRecorder::SoundRecorder(const std::string& monitor, const std::string& server) {
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of parec; dup2 clears the flag on the new standard output.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    const std::string device = "--device=" + monitor;
    // A short latency keeps the sink's own latency short too, so the recording follows the
    // playing closely and the server never replays a long stretch it has already mixed.
    if (!server.empty()) setenv("PULSE_SERVER", server.c_str(), 1);
    execlp("parec", "parec", device.c_str(), "--format=s16le", "--rate=44100", "--channels=1",
           "--raw", "--latency-msec=20", static_cast<char*>(nullptr));
    // Reached only when parec cannot start; the reader then sees the end of the pipe at once.
    _exit(127);
  }
  // The parent must drop its write end, or read would never see end of file after parec exits.
  close(fds[1]);
  pipe_ = fds[0];
  reader_ = std::thread([this] { ReadLoop(); });
}

SoundRecorder::~SoundRecorder() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  reader_.join();  // parec's end closes the pipe, which ends the reader
  close(pipe_);
}

void SoundRecorder::ReadLoop() {
  std::uint8_t buffer[8192];
  std::size_t carried = 0;  // a byte left over from an odd-sized read
  for (;;) {
    // Reading goes in after any carried byte, so a sample split across two reads is joined again.
    const ssize_t got = read(pipe_, buffer + carried, sizeof buffer - carried);
    if (got <= 0) return;
    const Clock::time_point now = Clock::now();
    const std::size_t bytes = carried + static_cast<std::size_t>(got);
    std::lock_guard lock(mutex_);
    // Low byte first: for example bytes 0x00 0x80 give -32768, which is -1.0.
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      samples_.push_back(static_cast<std::int16_t>(buffer[i] | buffer[i + 1] << 8) / 32768.0);
    }
    // The sample count only grows, so reads_ stays sorted by end, as the upper_bound in
    // WaitForLevel needs.
    reads_.push_back({samples_.size(), now});
    carried = bytes % 2;
    // An odd trailing byte moves to the front to become the first half of the next sample.
    if (carried) buffer[0] = buffer[bytes - 1];
    arrived_.notify_all();
  }
}

std::size_t SoundRecorder::SampleCount() const {
  std::lock_guard lock(mutex_);
  return samples_.size();
}

bool SoundRecorder::WaitForSamples(std::size_t count, Clock::duration timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups; the result says whether the count was reached before
  // the timeout.
  return arrived_.wait_for(lock, timeout, [&] { return samples_.size() >= count; });
}

std::optional<SoundRecorder::Clock::time_point> SoundRecorder::WaitForLevel(
    std::size_t from, double level, Clock::duration timeout) const {
  const Clock::time_point deadline = Clock::now() + timeout;
  std::unique_lock lock(mutex_);
  std::size_t checked = from;
  for (;;) {
    for (; checked < samples_.size(); ++checked) {
      if (std::abs(samples_[checked]) < level) continue;
      // The first read whose end lies past the sample is the read that delivered it.
      const auto read = std::upper_bound(reads_.begin(), reads_.end(), checked,
                                         [](std::size_t i, const Read& r) { return i < r.end; });
      // Example: a read ending at sample 1000 arrived at T, so sample 559, which is 441 samples
      // earlier, is dated 441 / 44100 s = 10 ms before T.
      const auto later = std::chrono::duration<double>((read->end - checked) / kRate);
      return read->at - std::chrono::duration_cast<Clock::duration>(later);
    }
    // A timeout gives nothing only if no new samples came in. Samples that arrive at the deadline
    // are scanned once more before the wait returns.
    if (arrived_.wait_until(lock, deadline) == std::cv_status::timeout &&
        checked == samples_.size()) {
      return std::nullopt;
    }
  }
}

std::vector<double> SoundRecorder::Samples() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the reader can keep appending.
  return samples_;
}

}  // namespace tavorin::e2e
