// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ImageIndex.h"
#include "PanelCore.h"

namespace tavorin {
namespace {

// The clickable band of the four button faces, rows and columns inclusive.
constexpr int kFaceTop = 111, kFaceBottom = 126;
constexpr int kStopLeft = 44, kStopRight = 76;
constexpr int kSlowLeft = 89, kSlowRight = 119;
constexpr int kNormalLeft = 133, kNormalRight = 163;
constexpr int kRacingLeft = 178, kRacingRight = 208;

constexpr bool Within(int v, int low, int high) {
  return v >= low && v <= high;
}

constexpr int Middle(int low, int high) {
  return (low + high) / 2;
}

}  // namespace

void PanelCore::Press(int x, int y) {
  tickOwed_ = true;
  if (Within(y, kFaceTop, kFaceBottom)) {
    if (Within(x, kStopLeft, kStopRight)) PressStop();
    if (Within(x, kSlowLeft, kSlowRight)) PressSlow();
    if (Within(x, kNormalLeft, kNormalRight)) PressNormal();
    if (Within(x, kRacingLeft, kRacingRight) && !state_.CountdownArmed) PressRacing();
  }
  // Only STOP, SLOW or NORMAL ending a countdown meets this; any other press leaves it alone.
  if (state_.CountdownArmed && state_.Mode != mdRacing) CountdownLookReset();
}

void PanelCore::PressFace(TPanelMode face) {
  const int y = Middle(kFaceTop, kFaceBottom);
  switch (face) {
    case mdStop:
      return Press(Middle(kStopLeft, kStopRight), y);
    case mdSlow:
      return Press(Middle(kSlowLeft, kSlowRight), y);
    case mdNormal:
      return Press(Middle(kNormalLeft, kNormalRight), y);
    case mdRacing:
      return Press(Middle(kRacingLeft, kRacingRight), y);
  }
}

void PanelCore::PressStop() {
  painter_.PaintModeBars(mdStop);
  painter_.BlankRegion(Region::InternalBox);
  cues_.Play(Cue::Silence);
  state_.Mode = mdStop;
  state_.ResetPending = true;
}

void PanelCore::PressSlow() {
  painter_.PaintModeBars(mdSlow);
  painter_.BlankRegion(Region::InternalBox);
  // No sound request: whatever plays goes on.
  state_.Mode = mdSlow;
}

void PanelCore::PressNormal() {
  painter_.PaintModeBars(mdNormal);
  painter_.BlankRegion(Region::BigColonArea);
  painter_.BlankRegion(Region::SingleDigitArea);
  painter_.BlankRegion(Region::InternalBox);
  painter_.DrawImage(Region::ExternalBox, img::exter_r);
  state_.Mode = mdNormal;
  cues_.Play(fields_.SystemSoundOn ? Cue::SystemLoop : Cue::Silence);
}

void PanelCore::PressRacing() {
  painter_.PaintModeBars(mdRacing);
  painter_.BlankRegion(Region::ExternalBox);
  painter_.DrawImage(Region::InternalBox, img::inter_y);
  painter_.DrawImage(Region::BigColonArea, img::COLON_B);
  painter_.DrawImage(Region::SmallColonArea, img::COLON_S);
  state_.Mode = mdRacing;
  fields_.CountdownLeft = fields_.CountdownStart;
  state_.CountdownArmed = true;
  // Both digit groups are repainted by the first countdown step. LastCountedSecond is kept on
  // purpose: the first step counts at once unless the second is the one last counted.
  state_.ShownCdSeconds = kRepaint;
  state_.ShownCdMinutes = kRepaint;
  cues_.Play(fields_.SystemSoundOn ? Cue::StartCue : Cue::Silence);
}

void PanelCore::CountdownLookReset() {
  state_.CountdownArmed = false;
  state_.LoopStarted = false;
  state_.ShownMinute = kRepaint;
  state_.ShownHour = kRepaint;
  // Yellow labels back, warning box and the whole digit field (both colons included) blanked.
  // The hundredths pair lies outside the field and stays until a later step paints over it.
  painter_.PaintNormalLook();
  state_.AlertLook = false;
  state_.CountdownDone = false;
}

}  // namespace tavorin
