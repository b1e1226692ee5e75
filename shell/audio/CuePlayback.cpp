// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "CuePlayback.h"

#include <pulse/timeval.h>

#include <algorithm>
#include <cstdio>

#include "CueTrack.h"
#include "ProgramVersion.h"
#include "WaveData.h"
#include "WaveHeader.h"

namespace tavorin {
namespace {

// Waits between connection attempts while no server answers: the first soon after the loss, each
// next one twice as long, up to the longest, so that a server back at any moment is found within
// that (and a connection attempt every two seconds costs nothing measurable).
constexpr int kFirstRetryMs = 250;
constexpr int kLongestRetryMs = 2000;

std::size_t IndexOf(Cue cue) {
  return static_cast<std::size_t>(cue);
}

}  // namespace

CuePlayback::CuePlayback(pa_mainloop_api* loop) : loop_(loop), retryMs_(kFirstRetryMs) {
  for (Cue cue : {Cue::SystemLoop, Cue::StartCue, Cue::EndCue, Cue::Silence}) {
    const std::optional<CueTrack> track = TrackOf(cue);
    if (!track) continue;
    const std::optional<WaveHeader> header = ParseWaveHeader(WaveData()[track->wave]);
    if (!header) continue;
    const std::optional<pa_sample_spec> spec = SampleSpecOf(*header);
    if (!spec) continue;
    sounds_[IndexOf(cue)] = Sound{*spec, header->data, track->looped};
  }
  Connect();
}

CuePlayback::~CuePlayback() {
  playing_.reset();
  if (retry_ != nullptr) loop_->time_free(retry_);
  if (context_ != nullptr) {
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
}

void CuePlayback::Play(Cue cue) {
  last_ = cue;
  if (ready_) Start(cue);
}

void CuePlayback::Start(Cue cue) {
  playing_.reset();
  const std::optional<Sound>& sound = sounds_[IndexOf(cue)];
  if (!sound) return;
  playing_ = std::make_unique<CueStream>(context_, sound->spec, sound->samples, sound->looped,
                                         [this] { RetryLater(); });
  if (!playing_->Alive()) RetryLater();
}

void CuePlayback::Connect() {
  context_ = pa_context_new(loop_, "tavorin clock");
  if (context_ == nullptr) {
    RetryLater();
    return;
  }
  pa_context_set_state_callback(context_, OnContextState, this);
  // A failure here has been reported through the state already. Never start a server: the
  // session's own comes when the session wants it.
  pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

void CuePlayback::OnContextState(pa_context* context, void* self) {
  auto* playback = static_cast<CuePlayback*>(self);
  switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
      playback->ready_ = true;
      playback->retryMs_ = kFirstRetryMs;
      if (playback->last_ == Cue::SystemLoop) playback->Start(Cue::SystemLoop);
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      playback->ConnectionLost();
      break;
    default:
      break;
  }
}

void CuePlayback::ConnectionLost() {
  playing_.reset();
  if (ready_) {
    std::fprintf(stderr,
                 "%s: the connection to the sound server was lost; sounds come back with it\n",
                 kProgramName);
  }
  ready_ = false;
  RetryLater();
}

void CuePlayback::RetryLater() {
  if (retry_ != nullptr) return;
  // The loop turns the wall-clock time into its own steady clock at once: setting the clock
  // later does not move the retry.
  timeval at{};
  pa_gettimeofday(&at);
  pa_timeval_add(&at, static_cast<pa_usec_t>(retryMs_) * PA_USEC_PER_MSEC);
  retry_ = loop_->time_new(loop_, &at, OnRetry, this);
  retryMs_ = std::min(retryMs_ * 2, kLongestRetryMs);
}

void CuePlayback::OnRetry(pa_mainloop_api* loop, pa_time_event* event, const timeval*, void* self) {
  auto* playback = static_cast<CuePlayback*>(self);
  loop->time_free(event);
  playback->retry_ = nullptr;
  if (!playback->ready_) {
    // The context of a lost or refused connection can only be replaced.
    if (playback->context_ != nullptr) {
      pa_context_set_state_callback(playback->context_, nullptr, nullptr);
      pa_context_unref(playback->context_);
      playback->context_ = nullptr;
    }
    playback->Connect();
  } else if (playback->last_ == Cue::SystemLoop &&
             (!playback->playing_ || !playback->playing_->Alive())) {
    // The server ended the hum's stream (its sink went away, say): ask again.
    playback->Start(Cue::SystemLoop);
  }
}

}  // namespace tavorin
