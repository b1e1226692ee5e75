// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ImageIndex.h"
#include "PanelCore.h"

namespace tavorin {

// The 24-hour clock in mdNormal: repaints a field only when its value differs from what the panel
// shows, and switches the small colon at the first tick of each half of the wall-clock second.
void PanelCore::ClockStep() {
  if (state_.ShownMinute != sample_.NowMin) {
    painter_.DrawNumber(static_cast<std::uint8_t>(sample_.NowMin), 2, false);
  }
  state_.ShownMinute = sample_.NowMin;

  if (state_.ShownHour != sample_.NowHour) {
    painter_.DrawNumber(static_cast<std::uint8_t>(sample_.NowHour), 1, false);
  }
  state_.ShownHour = sample_.NowHour;

  if (sample_.NowMSec <= 500 && !state_.ColonShown) {
    state_.ColonShown = true;
    painter_.DrawImage(Region::SmallColonArea, img::COLON_S);
  } else if (sample_.NowMSec > 500 && state_.ColonShown) {
    state_.ColonShown = false;
    painter_.BlankRegion(Region::SmallColonArea);
  }
}

}  // namespace tavorin
