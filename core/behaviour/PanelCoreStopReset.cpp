// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ImageIndex.h"
#include "PanelCore.h"

namespace tavorin {

// The mdStop step: once per STOP press, the yellow zero display with both colons.
void PanelCore::StopReset() {
  if (!state_.ResetPending) return;
  painter_.DrawNumber(0, 0, false);
  painter_.DrawNumber(0, 1, false);
  painter_.DrawNumber(0, 2, false);
  painter_.DrawImage(Region::ExternalBox, img::exter_r);
  painter_.DrawImage(Region::SmallColonArea, img::COLON_S);
  painter_.DrawImage(Region::BigColonArea, img::COLON_B);
  state_.ResetPending = false;
  // A later return to the clock repaints both of its fields over the zeros.
  state_.ShownMinute = kRepaint;
  state_.ShownHour = kRepaint;
}

}  // namespace tavorin
