#pragma once

#include <atomic>
#include <memory>

#include "CueSink.h"

namespace tavorin {

// The program's sound service: plays cues on a thread of its own, so a request made on the user
// interface thread (from the tick, a mouse press or a menu) only hands the cue over and returns.
// Everything that can wait for the sound server (finding the output, opening and closing streams)
// happens on the playback thread. Requests that arrive faster than that thread takes them are
// merged: only the latest one is carried out, as it would cut the earlier ones off anyway.
class QtCuePlayer : public CueSink {
 public:
  QtCuePlayer();
  // Stops any sound. Waits a short while for the playback thread; if the sound server keeps it
  // busy longer, the thread is left to end with the process rather than hold up the exit.
  ~QtCuePlayer() override;

  QtCuePlayer(const QtCuePlayer&) = delete;
  QtCuePlayer& operator=(const QtCuePlayer&) = delete;

  void Play(Cue cue) override;

 private:
  struct Thread;  // the playback thread with everything it touches
  std::unique_ptr<Thread> thread_;
};

}  // namespace tavorin
