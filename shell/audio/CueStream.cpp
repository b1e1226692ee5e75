// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "CueStream.h"

#include <algorithm>

namespace tavorin {
namespace {

// Sound the server keeps queued in the stream. Half a second rides out this thread, or the
// server, being kept from running for a while on an overloaded machine; with a quarter of that
// the hum had audible gaps there. The stream is filled from memory at once and drops what it holds
// when closed, so the size delays neither the start nor the cut-off of a sound.
constexpr pa_usec_t kQueuedUs = 500'000;

}  // namespace

std::optional<pa_sample_spec> SampleSpecOf(const WaveHeader& header) {
  if (header.formatTag != WaveHeader::kPcm || header.channels == 0 ||
      header.channels > PA_CHANNELS_MAX) {
    return std::nullopt;
  }
  pa_sample_spec spec{};
  switch (header.bitsPerSample) {
    case 8:
      spec.format = PA_SAMPLE_U8;
      break;
    case 16:
      spec.format = PA_SAMPLE_S16LE;
      break;
    default:
      return std::nullopt;
  }
  spec.rate = header.sampleRate;
  spec.channels = static_cast<std::uint8_t>(header.channels);
  if (pa_sample_spec_valid(&spec) == 0) return std::nullopt;
  return spec;
}

CueStream::CueStream(pa_context* context, const pa_sample_spec& spec,
                     std::span<const std::uint8_t> samples, bool looped,
                     std::function<void()> failed)
    : frameBytes_(pa_frame_size(&spec)),
      cursor_(samples, looped),
      looped_(looped),
      failed_(std::move(failed)) {
  stream_ = pa_stream_new(context, "cue", &spec, nullptr);
  if (stream_ == nullptr) {
    alive_ = false;
    return;
  }
  pa_stream_set_state_callback(stream_, OnState, this);
  pa_stream_set_write_callback(stream_, OnWritable, this);
  pa_buffer_attr queue{};
  queue.maxlength = static_cast<std::uint32_t>(-1);
  queue.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kQueuedUs, &spec));
  queue.prebuf = static_cast<std::uint32_t>(-1);
  queue.minreq = static_cast<std::uint32_t>(-1);
  queue.fragsize = static_cast<std::uint32_t>(-1);
  if (pa_stream_connect_playback(stream_, nullptr, &queue, PA_STREAM_NOFLAGS, nullptr, nullptr) <
      0) {
    alive_ = false;
  }
}

CueStream::~CueStream() {
  Close();
}

void CueStream::Close() {
  if (draining_ != nullptr) {
    pa_operation_cancel(draining_);
    pa_operation_unref(draining_);
    draining_ = nullptr;
  }
  if (stream_ == nullptr) return;
  pa_stream_set_state_callback(stream_, nullptr, nullptr);
  pa_stream_set_write_callback(stream_, nullptr, nullptr);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
  pa_stream_unref(stream_);
  stream_ = nullptr;
}

void CueStream::OnState(pa_stream* stream, void* self) {
  auto* cue = static_cast<CueStream*>(self);
  if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream)) || !cue->alive_) return;
  cue->alive_ = false;
  cue->failed_();
}

void CueStream::OnWritable(pa_stream* stream, std::size_t bytes, void* self) {
  auto* cue = static_cast<CueStream*>(self);
  while (!cue->written_ && bytes >= cue->frameBytes_) {
    void* buffer = nullptr;
    std::size_t size = bytes;
    if (pa_stream_begin_write(stream, &buffer, &size) < 0 || buffer == nullptr) return;
    size = std::min(size, bytes);
    size -= size % cue->frameBytes_;
    const std::size_t got = cue->cursor_.Read({static_cast<std::uint8_t*>(buffer), size});
    if (got > 0) {
      pa_stream_write(stream, buffer, got, nullptr, 0, PA_SEEK_RELATIVE);
    } else {
      pa_stream_cancel_write(stream);
    }
    bytes -= got;
    if (!cue->looped_ && cue->cursor_.Remaining() == 0) {
      // The server starts a sound shorter than its queue on the drain request too.
      cue->written_ = true;
      cue->draining_ = pa_stream_drain(stream, OnDrained, cue);
    }
  }
}

void CueStream::OnDrained(pa_stream*, int success, void* self) {
  auto* cue = static_cast<CueStream*>(self);
  pa_operation_unref(cue->draining_);
  cue->draining_ = nullptr;
  // A stream that failed while draining is reported by its state.
  if (success != 0) cue->Close();
}

}  // namespace tavorin
