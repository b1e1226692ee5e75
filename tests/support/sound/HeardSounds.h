// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "SoundRecorder.h"

namespace tavorin::e2e {

// What a recording of the program's sounds is heard as.
enum class Heard { Silence, Hum, StartCue, Alert };

const char* Name(Heard h);

constexpr double kRate = SoundRecorder::kRate;
constexpr std::size_t kWindow = 2205;  // 50 ms

// What a 50 ms stretch sounds like, told apart by components only one sound has: the hum's
// 67 Hz, the start cue's 275 Hz and 950 Hz, the alert's 1430 Hz.
Heard Classify(std::span<const double> w);

struct Segment {
  Heard heard;
  double seconds;
};

// The recording as a run of segments, leading silence (before the first sound) left out. A
// single window unlike those on either side is the changeover itself (a sound starting or
// stopping mid-window splatters over all frequencies): it counts with the segment before it, or
// for the first sound, with the one after it.
std::vector<Segment> Segments(const std::vector<double>& samples);

std::string Describe(const std::vector<Segment>& segments);

}  // namespace tavorin::e2e
