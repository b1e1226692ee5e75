// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

#include "CueSink.h"

namespace tavorin {

// Remembers every cue requested, in order.
class RecordingCueSink : public CueSink {
 public:
  std::vector<Cue> played;
  void Play(Cue cue) override { played.push_back(cue); }
};

}  // namespace tavorin
