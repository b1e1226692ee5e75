// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/sample.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "CueSink.h"
#include "CueStream.h"

namespace tavorin {

// Carries out cues against the sound server, on the thread that runs `loop`: one stream per
// sound, in that sound's own format; each cue closes the stream that plays and opens its own.
//
// The server may be missing, go away or come back at any time. While no server answers, cues
// are only noted; connection attempts follow one another at growing intervals, up to two
// seconds. When a server answers again the hum, if it was the last cue, starts again;
// a one-shot sound missed while the server was away is not played late. The loss of a server
// that answered is reported once on stderr.
class CuePlayback {
 public:
  explicit CuePlayback(pa_mainloop_api* loop);
  ~CuePlayback();

  CuePlayback(const CuePlayback&) = delete;
  CuePlayback& operator=(const CuePlayback&) = delete;

  void Play(Cue cue);

 private:
  struct Sound {
    pa_sample_spec spec;
    std::span<const std::uint8_t> samples;
    bool looped;
  };

  static void OnContextState(pa_context* context, void* self);
  static void OnRetry(pa_mainloop_api* loop, pa_time_event* event, const struct timeval* at,
                      void* self);
  void Connect();
  void ConnectionLost();
  void RetryLater();
  void Start(Cue cue);

  static constexpr std::size_t kCueCount = 4;
  pa_mainloop_api* loop_;
  std::array<std::optional<Sound>, kCueCount> sounds_;  // by cue; none for Silence
  pa_context* context_ = nullptr;
  bool ready_ = false;
  pa_time_event* retry_ = nullptr;
  int retryMs_;
  std::unique_ptr<CueStream> playing_;
  Cue last_ = Cue::Silence;
};

}  // namespace tavorin
