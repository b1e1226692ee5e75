#include "PanelCore.h"

namespace tavorin {

PanelCore::PanelCore(Painter& painter, CueSink& cues, FormFields& fields, WindowFace& face)
    : painter_(painter), cues_(cues), fields_(fields), face_(face) {}

void PanelCore::InitBirthdayState() {
  birthday_.AnimFrame = 0;
  birthday_.AnimTick = 0;
  birthday_.PrevDay = 0;
  birthday_.PrevMonth = 0;
  // The frame sequence moon01, moon02, moon03, moon02.
  birthday_.AnimFrames[0] = 6;
  birthday_.AnimFrames[1] = 64;
  birthday_.AnimFrames[2] = 65;
  birthday_.AnimFrames[3] = 64;
}

void PanelCore::InitPanelState() {
  // Every flag and value starts at zero (false) but the mode and the clock's two fields, which
  // hold 255 so that the first clock step paints both.
  state_ = PanelState{};
  state_.Mode = mdNormal;
  state_.ShownHour = 255;
  state_.ShownMinute = 255;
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
