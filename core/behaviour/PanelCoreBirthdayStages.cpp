// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelCore.h"

namespace tavorin {

// Compares this tick's month and day with the previous tick's, so midnight and a changed system
// date are one and the same thing. The year is never compared.
void PanelCore::BirthdayStages() {
  fields_.IsBirthday = sample_.NowMonth == 4 && sample_.NowDay == 22;
  const bool dayChanged =
      sample_.NowDay != birthday_.PrevDay || sample_.NowMonth != birthday_.PrevMonth;

  if (fields_.IsBirthday && dayChanged) windowLook_.BirthdayBegan();
  if (!fields_.IsBirthday && birthday_.PrevDay == 22 && birthday_.PrevMonth == 4) {
    windowLook_.BirthdayEnded();
  }
  if (fields_.IsBirthday) {
    // A frame every third tick; the four-entry table goes back and forth over three pictures.
    ++birthday_.AnimTick;
    if (birthday_.AnimTick % 3 == 0) {
      painter_.DrawImage(painter_.PictureCanvas(), 0, 0, birthday_.AnimFrames[birthday_.AnimFrame]);
      if (++birthday_.AnimFrame == 4) birthday_.AnimFrame = 0;
    }
  }

  birthday_.PrevDay = sample_.NowDay;
  birthday_.PrevMonth = sample_.NowMonth;
}

}  // namespace tavorin
