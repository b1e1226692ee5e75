// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "HeardSounds.h"

#include <sstream>

#include "ToneAnalysis.h"

namespace tavorin::e2e {

using test::Rms;
using test::ToneAmplitude;

// Splits a recording into 50 ms windows and names each one by its loudness and by the strength of
// tones that only one sound has. It then merges runs of windows into segments of one sound, each
// with its length in seconds, so tests can compare or describe them.
const char* Name(Heard h) {
  switch (h) {
    case Heard::Silence:
      return "silence";
    case Heard::Hum:
      return "hum";
    case Heard::StartCue:
      return "start cue";
    case Heard::Alert:
      return "alert";
  }
  return "?";
}

Heard Classify(std::span<const double> w) {
  // Below an RMS of 0.002 a window is silence, whatever tones it has.
  if (Rms(w) < 0.002) return Heard::Silence;
  // The alert is checked first: its tone above 0.2 wins over the hum and the cue.
  if (ToneAmplitude(w, kRate, 1430) > 0.2) return Heard::Alert;
  const double cue = ToneAmplitude(w, kRate, 275) + ToneAmplitude(w, kRate, 950);
  // The cue's two tones, summed, must beat the hum's tone; a tie counts as Hum.
  return cue > ToneAmplitude(w, kRate, 67) ? Heard::StartCue : Heard::Hum;
}

std::vector<Segment> Segments(const std::vector<double>& samples) {
  std::vector<Heard> windows;
  for (std::size_t at = 0; at + kWindow <= samples.size(); at += kWindow) {
    const Heard heard = Classify(std::span(samples).subspan(at, kWindow));
    // Silent windows are dropped only until the first sound; every window after that is kept.
    if (!windows.empty() || heard != Heard::Silence) windows.push_back(heard);
  }
  std::vector<Segment> segments;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    Heard heard = windows[i];
    const Heard before = i > 0 ? windows[i - 1] : Heard::Silence;
    // The first window has Silence before it, so it is relabelled whenever the next window
    // differs. The last window is never relabelled.
    if (i + 1 < windows.size() && before != heard && windows[i + 1] != heard) {
      heard = segments.empty() ? windows[i + 1] : segments.back().heard;
    }
    if (segments.empty() || segments.back().heard != heard) segments.push_back({heard, 0});
    // Every window adds 2205 samples, 0.05 s at 44100 Hz.
    segments.back().seconds += kWindow / kRate;
  }
  return segments;
}

std::string Describe(const std::vector<Segment>& segments) {
  std::ostringstream text;
  for (const Segment& s : segments) text << Name(s.heard) << " " << s.seconds << " s; ";
  return text.str();
}

}  // namespace tavorin::e2e
