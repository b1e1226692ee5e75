// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <algorithm>

#include "PanelCore.h"

namespace tavorin {
namespace {

constexpr std::int32_t kMsPerDay = 24 * 60 * 60 * 1000;
// Local time can move without the system clock being set (a summer-time change, a new time
// zone), and only a set clock wakes the program; so a calm panel looks again at least once a
// minute.
constexpr std::int32_t kLongestSleepMs = 60 * 1000;

}  // namespace

TickPlan PanelCore::NextTick() const {
  constexpr TickPlan busy{true, kTickMs};
  // The birthday animates on every tick; a countdown that has not ended works on every tick.
  if (tickOwed_ || fields_.IsBirthday) return busy;
  if (state_.Mode == mdRacing && !state_.CountdownDone) return busy;

  // Midnight can start the birthday, in every mode.
  std::int32_t wait = std::min(kMsPerDay - MsOfDay(sample_.NowStamp), kLongestSleepMs);
  if (state_.Mode == mdNormal) {
    // The colon goes dark at millisecond 501 and lights at the next second, which is also the
    // only instant a new minute or hour can appear.
    const std::int32_t msec = sample_.NowMSec;
    wait = std::min(wait, state_.ColonShown ? 501 - msec : 1000 - msec);
  }
  // mdSlow, mdStop after its reset and an ended countdown paint nothing on their own.
  return {false, std::max(wait, std::int32_t{1})};
}

}  // namespace tavorin
