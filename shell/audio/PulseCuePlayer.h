// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <thread>

#include "CueSink.h"

struct pa_mainloop;

namespace tavorin {

// The program's sound service: plays cues through the sound server (PulseAudio, or PipeWire's
// pulse server) on a thread of its own, so a request made on the user interface thread (from the
// tick, a mouse press or a menu) only hands the cue over and returns. Everything that talks to
// the server, connecting again after it went away included, happens on the sound thread, which
// never waits for the server. Requests that arrive faster than that thread takes them are merged:
// only the latest one is carried out, as it would cut the earlier ones off anyway.
class PulseCuePlayer : public CueSink {
 public:
  PulseCuePlayer();
  // Stops any sound and ends the sound thread, whatever state the server is in.
  ~PulseCuePlayer() override;

  PulseCuePlayer(const PulseCuePlayer&) = delete;
  PulseCuePlayer& operator=(const PulseCuePlayer&) = delete;

  void Play(Cue cue) override;

 private:
  void Run();

  static constexpr int kNoRequest = -1;
  pa_mainloop* loop_;
  std::atomic<int> request_{kNoRequest};  // a Cue not yet taken by the sound thread
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

}  // namespace tavorin
