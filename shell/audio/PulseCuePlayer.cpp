// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PulseCuePlayer.h"

#include <pthread.h>
#include <pulse/mainloop.h>
#include <sched.h>

#include "CuePlayback.h"

namespace tavorin {

PulseCuePlayer::PulseCuePlayer() : loop_(pa_mainloop_new()) {
  if (loop_ == nullptr) return;  // out of resources: stay silent
  thread_ = std::thread([this] { Run(); });
}

PulseCuePlayer::~PulseCuePlayer() {
  if (loop_ == nullptr) return;
  ending_.store(true);
  pa_mainloop_wakeup(loop_);
  thread_.join();
  pa_mainloop_free(loop_);
}

void PulseCuePlayer::Play(Cue cue) {
  if (loop_ == nullptr) return;
  // Only the request that finds none waiting wakes the sound thread; a later one replaces it.
  if (request_.exchange(static_cast<int>(cue)) == kNoRequest) pa_mainloop_wakeup(loop_);
}

void PulseCuePlayer::Run() {
  pthread_setname_np(pthread_self(), "tavorin sound");
  // Handing a cue over wakes this thread. As a batch thread it then waits for its turn instead of
  // taking the processor from the thread that made the request, which keeps a request's cost
  // small and steady; the streams hold half a second of sound, far more than such a wait.
  const sched_param unused{};
  sched_setscheduler(0, SCHED_BATCH, &unused);
  CuePlayback playback(pa_mainloop_get_api(loop_));
  while (!ending_.load()) {
    const int cue = request_.exchange(kNoRequest);
    if (cue != kNoRequest) playback.Play(static_cast<Cue>(cue));
    if (pa_mainloop_iterate(loop_, 1, nullptr) < 0) break;
  }
}

}  // namespace tavorin
