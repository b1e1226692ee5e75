// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <span>
#include <string>
#include <vector>

#include "PanelHarness.h"

namespace tavorin {

// One step of a scripted session with the panel, and what it must show and request.
//   action  "STOP", "SLOW", "NORMAL" or "RACING": a press on that face;
//           "press X,Y": a press at that point of the panel;
//           "tick HH:MM:SS.mmm": one tick at that time;
//           "run HH:MM:SS.mmm": ticks 10 ms apart up to that time of day; the ticks before the
//           last must request no cue;
//           "start N": the countdown start value becomes N (as the Setup dialog hands it over).
//   expect  the panel after the action; empty fields are not checked.
//   cues    exactly the cues the action requests (for "run": its last tick).
struct Step {
  std::string action;
  PanelReading expect{};
  std::vector<Cue> cues{};
};

void RunScript(PanelHarness& panel, std::span<const Step> steps);

}  // namespace tavorin
