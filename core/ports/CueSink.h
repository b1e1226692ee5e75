// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin {

// Every sound request of the program is one of these.
enum class Cue {
  SystemLoop,  // WAVE1, looped until the next request
  StartCue,    // WAVE3 once
  EndCue,      // WAVE2 once
  Silence,     // stop whatever plays
};

// Where cue requests go. A request returns at once and never reports failure.
class CueSink {
 public:
  virtual ~CueSink() = default;
  virtual void Play(Cue cue) = 0;
};

}  // namespace tavorin
