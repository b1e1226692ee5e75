#pragma once

#include <QAudioSink>
#include <array>
#include <memory>

#include "CueSink.h"
#include "WaveStream.h"

namespace tavorin {

// Carries out cues on the thread it was created on: one audio sink per cue that has a sound, in
// that sound's own format, fed straight from the embedded image. At most one sink runs; each cue
// stops it and starts its own from the beginning. With no audio output there are no sinks and
// every cue does nothing.
class CuePlayback {
 public:
  CuePlayback();
  ~CuePlayback();

  void Play(Cue cue);

 private:
  struct Voice {
    std::unique_ptr<WaveStream> stream;
    std::unique_ptr<QAudioSink> sink;
    qsizetype bufferBytes = 0;
  };

  static constexpr std::size_t kCueCount = 4;
  std::array<std::unique_ptr<Voice>, kCueCount> voices_;  // by cue; none for Silence
  Voice* playing_ = nullptr;
};

}  // namespace tavorin
