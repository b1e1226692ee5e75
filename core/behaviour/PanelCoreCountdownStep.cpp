// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <algorithm>

#include "PanelCore.h"

namespace tavorin {

// The countdown in mdRacing. It counts changes of the wall clock's second, at most one per tick,
// and works out what to show from the count as it stood before this tick's count.
void PanelCore::CountdownStep() {
  if (state_.CountdownDone) return;

  // Only a negative start value gives a negative count here, and such a countdown ends in this
  // very step: it shows 0:00 like every other ended countdown rather than digits of a wrapped
  // value. Only the ones digit of the minutes is shown, so 600 and more show as 0 to 9 minutes.
  const std::int32_t left = std::max(fields_.CountdownLeft, std::int32_t{0});
  state_.CdMinutes = static_cast<std::uint8_t>(left / 60);
  state_.CdSeconds = static_cast<std::uint8_t>(left % 60);
  state_.CdHundredths = static_cast<std::uint8_t>(99 - sample_.NowMSec / 10);
  const bool alert = fields_.CountdownLeft <= 59;

  // The hum starts once four seconds are counted. Widened so that any start value the Setup
  // dialog hands over mid-countdown compares without overflow.
  if (std::int64_t{fields_.CountdownStart} - fields_.CountdownLeft == 4 && !state_.LoopStarted) {
    if (fields_.SystemSoundOn) cues_.Play(Cue::SystemLoop);
    state_.LoopStarted = true;
  }

  if (fields_.CountdownLeft <= 59 && !state_.AlertLook) {
    painter_.PaintAlertLook();
    painter_.DrawNumber(state_.CdMinutes, 0, alert);
    state_.AlertLook = true;
  }

  if (state_.ShownCdSeconds != state_.CdSeconds) painter_.DrawNumber(state_.CdSeconds, 1, alert);
  state_.ShownCdSeconds = state_.CdSeconds;
  if (state_.ShownCdMinutes != state_.CdMinutes) painter_.DrawNumber(state_.CdMinutes, 0, alert);
  state_.ShownCdMinutes = state_.CdMinutes;

  // A count already below zero ends just below as it is; leaving it alone keeps the lowest
  // 32-bit value from wrapping round to the highest.
  if (state_.LastCountedSecond != sample_.NowSec && fields_.CountdownLeft >= 0) {
    --fields_.CountdownLeft;
  }

  painter_.DrawNumber(state_.CdHundredths, 2, alert);

  if (fields_.CountdownLeft < 0) {
    state_.CountdownDone = true;
    fields_.CountdownLeft = 0;
    if (fields_.AlertSoundOn) cues_.Play(Cue::EndCue);
    painter_.DrawNumber(0, 2, alert);
  }

  state_.LastCountedSecond = static_cast<std::uint8_t>(sample_.NowSec);
}

}  // namespace tavorin
