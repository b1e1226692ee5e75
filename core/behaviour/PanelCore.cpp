// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelCore.h"

#include "ImageIndex.h"

namespace tavorin {

PanelCore::PanelCore(Painter& painter, CueSink& cues, FormFields& fields, WindowLook& windowLook)
    : painter_(painter), cues_(cues), fields_(fields), windowLook_(windowLook) {}

void PanelCore::InitBirthdayState() {
  birthday_.AnimFrame = 0;
  birthday_.AnimTick = 0;
  birthday_.PrevDay = 0;
  birthday_.PrevMonth = 0;
  // Back and forth over the three pictures.
  birthday_.AnimFrames[0] = img::moon01;
  birthday_.AnimFrames[1] = img::moon02;
  birthday_.AnimFrames[2] = img::moon03;
  birthday_.AnimFrames[3] = img::moon02;
}

void PanelCore::InitPanelState() {
  // Every flag and value starts at zero (false) but the mode and the clock's two fields, which
  // the first clock step paints.
  state_ = PanelState{};
  state_.Mode = mdNormal;
  state_.ShownHour = kRepaint;
  state_.ShownMinute = kRepaint;
}

void PanelCore::Tick(const LocalDateTime& now) {
  sample_.Take(now);
  tickOwed_ = false;
  BirthdayStages();
  switch (state_.Mode) {
    case mdStop:
      StopReset();
      break;
    case mdSlow:
      break;
    case mdNormal:
      ClockStep();
      break;
    case mdRacing:
      CountdownStep();
      break;
  }
}

}  // namespace tavorin
