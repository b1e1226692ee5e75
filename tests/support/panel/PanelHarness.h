// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FakeClock.h"
#include "PanelReading.h"
#include "PanelRig.h"

namespace tavorin {

enum class Button { Stop, Slow, Normal, Racing };

// The centre of a button face on the panel.
struct Point {
  int x;
  int y;
};
Point FaceCentre(Button button);

// "2027-04-22 23:59:59.990", or "12:00:07.437" on the fake clock's date.
LocalDateTime At(std::string_view text);
// A date and time as milliseconds on a calendar without time zones, and back.
using CalendarMs = std::chrono::sys_time<std::chrono::milliseconds>;
CalendarMs ToCalendarMs(const LocalDateTime& t);
LocalDateTime FromCalendarMs(CalendarMs t);
// `t` moved on by `ms` milliseconds, across midnight and month ends.
LocalDateTime Later(const LocalDateTime& t, std::int64_t ms);
// Milliseconds from 1970-01-01 00:00:00.000 to `t`, both read as the same time zone's.
std::int64_t MsSinceEpoch(const LocalDateTime& t);

// The panel core as the program runs it after start-up, with both sound switches on and a
// countdown start of 300, driven by a fake clock.
class PanelHarness : public PanelRig {
 public:
  PanelHarness();

  void Press(Button button);
  void PressAt(int x, int y);
  // One tick at the time given, or 10 ms after the last one.
  void TickAt(const LocalDateTime& now);
  void Tick();

  PanelReading Reading() const { return ReadPanel(panelCanvas); }
  // The cues requested since the last call.
  std::vector<Cue> TakeCues();

  FakeClock clock;
};

void PrintTo(Cue cue, std::ostream* os);

}  // namespace tavorin
