// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <pulse/context.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "WaveCursor.h"
#include "WaveHeader.h"

namespace tavorin {

// The sound server's description of one embedded sound's samples; nothing for a format the
// server cannot take as it is (only 8-bit unsigned and 16-bit signed PCM are embedded).
std::optional<pa_sample_spec> SampleSpecOf(const WaveHeader& header);

// One sound on a playback stream of the sound server: its samples go from the embedded image
// straight into the buffers the server asks to have filled, from the first sample, once or over
// and over. A one-shot sound is drained once written whole, and its stream then closed. Lives and
// dies on the thread that runs the server connection's main loop.
class CueStream {
 public:
  // `failed` is called (from that main loop) if the server ends the stream before it is done,
  // never from the constructor and never after the destructor.
  CueStream(pa_context* context, const pa_sample_spec& spec, std::span<const std::uint8_t> samples,
            bool looped, std::function<void()> failed);
  // Stops the sound at once: what the server still holds of it is dropped.
  ~CueStream();

  CueStream(const CueStream&) = delete;
  CueStream& operator=(const CueStream&) = delete;

  // False once the server has ended the stream against our will.
  bool Alive() const { return alive_; }

 private:
  static void OnState(pa_stream* stream, void* self);
  static void OnWritable(pa_stream* stream, std::size_t bytes, void* self);
  static void OnDrained(pa_stream* stream, int success, void* self);
  void Close();

  pa_stream* stream_ = nullptr;
  pa_operation* draining_ = nullptr;
  std::size_t frameBytes_;
  WaveCursor cursor_;
  bool looped_;
  bool written_ = false;  // a one-shot sound handed over whole
  bool alive_ = true;
  std::function<void()> failed_;
};

}  // namespace tavorin
