// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>

#include "CueSink.h"

namespace tavorin {

// What a cue plays: one of the embedded sounds (an index into WaveData()), once or repeated.
struct CueTrack {
  std::size_t wave = 0;
  bool looped = false;

  friend bool operator==(const CueTrack&, const CueTrack&) = default;
};

// The sound behind each cue; Silence has none.
constexpr std::optional<CueTrack> TrackOf(Cue cue) {
  switch (cue) {
    case Cue::SystemLoop:
      return CueTrack{0, true};  // WAVE1, the hum
    case Cue::StartCue:
      return CueTrack{2, false};  // WAVE3
    case Cue::EndCue:
      return CueTrack{1, false};  // WAVE2, the alert
    case Cue::Silence:
      break;
  }
  return std::nullopt;
}

}  // namespace tavorin
