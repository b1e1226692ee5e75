// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "PanelMode.h"

namespace tavorin {

// Held in a Shown* field, a value no digit group ever shows: the next step that paints the group
// repaints it whatever its value.
constexpr std::uint8_t kRepaint = 255;

// What the tick's steps and the mode buttons remember between events. Zero-filled at start; the
// values that start otherwise are set by PanelCore::InitPanelState.
struct PanelState {
  TPanelMode Mode = mdStop;
  bool ResetPending = false;
  bool CountdownArmed = false;
  bool CountdownDone = false;
  bool AlertLook = false;
  bool LoopStarted = false;
  bool ColonShown = false;
  std::uint16_t ShownHour = 0;
  std::uint16_t ShownMinute = 0;
  std::uint8_t ShownCdMinutes = 0;
  std::uint8_t ShownCdSeconds = 0;
  std::uint8_t LastCountedSecond = 0;
  std::uint8_t CdMinutes = 0;
  std::uint8_t CdSeconds = 0;
  std::uint8_t CdHundredths = 0;

  bool operator==(const PanelState&) const = default;
};

// The birthday event's memory of the previous tick and its animation position.
struct BirthdayState {
  std::int32_t PrevDay = 0;
  std::int32_t PrevMonth = 0;
  std::uint16_t AnimTick = 0;
  std::uint8_t AnimFrame = 0;
  std::uint8_t AnimFrames[4] = {0, 0, 0, 0};
};

}  // namespace tavorin
