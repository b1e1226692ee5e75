// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelHarness.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tavorin {

// Turns test texts into LocalDateTime values and moves them through a millisecond calendar without
// time zones. Later and MsSinceEpoch both go through ToCalendarMs, so carrying over midnight,
// month ends and leap days comes from std::chrono's calendar. PanelHarness presses the button
// faces at the centres given here and feeds the core each time it sets on the fake clock.
Point FaceCentre(Button button) {
  switch (button) {
    case Button::Stop:
      return {60, 118};
    case Button::Slow:
      return {104, 118};
    case Button::Normal:
      return {148, 118};
    case Button::Racing:
      return {193, 118};
  }
  // Reached only for a value outside the four enumerators.
  return {0, 0};
}

LocalDateTime At(std::string_view text) {
  const std::string s(text);
  unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
  // Starting from the fake clock's default time lets the short form keep that date.
  LocalDateTime t = FakeClock{}.now;
  // The full form is tried first. "12:00:07.437" stops it after one number, because ':' is not
  // '-', so that text falls through to the time-only form.
  if (std::sscanf(s.c_str(), "%u-%u-%u %u:%u:%u.%u", &y, &mo, &d, &h, &mi, &sec, &ms) == 7) {
    t.year = static_cast<std::uint16_t>(y);
    t.month = static_cast<std::uint16_t>(mo);
    t.day = static_cast<std::uint16_t>(d);
  } else if (std::sscanf(s.c_str(), "%u:%u:%u.%u", &h, &mi, &sec, &ms) != 4) {
    throw std::invalid_argument("not [YYYY-MM-DD ]HH:MM:SS.mmm: " + s);
  }
  t.hour = static_cast<std::uint16_t>(h);
  t.minute = static_cast<std::uint16_t>(mi);
  t.second = static_cast<std::uint16_t>(sec);
  t.msec = static_cast<std::uint16_t>(ms);
  return t;
}

CalendarMs ToCalendarMs(const LocalDateTime& t) {
  using namespace std::chrono;
  const sys_days date{year{t.year} / month{t.month} / day{t.day}};
  return sys_time<milliseconds>{date} + hours{t.hour} + minutes{t.minute} + seconds{t.second} +
         milliseconds{t.msec};
}

LocalDateTime FromCalendarMs(CalendarMs t) {
  using namespace std::chrono;
  // floor rather than a cast toward zero, so the date is the day the instant falls on; hh_mm_ss
  // then splits what is left of that day.
  const auto date = floor<days>(t);
  const year_month_day ymd{date};
  const hh_mm_ss time{t - date};
  return {static_cast<std::uint16_t>(static_cast<int>(ymd.year())),
          static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month())),
          static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day())),
          static_cast<std::uint16_t>(time.hours().count()),
          static_cast<std::uint16_t>(time.minutes().count()),
          static_cast<std::uint16_t>(time.seconds().count()),
          static_cast<std::uint16_t>(time.subseconds().count())};
}

std::int64_t MsSinceEpoch(const LocalDateTime& t) {
  return ToCalendarMs(t).time_since_epoch().count();
}

LocalDateTime Later(const LocalDateTime& t, std::int64_t ms) {
  // Example: 2027-04-30 23:59:59.995 plus 10 ms gives 2027-05-01 00:00:00.005.
  return FromCalendarMs(ToCalendarMs(t) + std::chrono::milliseconds{ms});
}

PanelHarness::PanelHarness() {
  fields.CountdownStart = 300;
  fields.SystemSoundOn = true;
  fields.AlertSoundOn = true;
}

void PanelHarness::Press(Button button) {
  const Point p = FaceCentre(button);
  PressAt(p.x, p.y);
}

void PanelHarness::PressAt(int x, int y) {
  core.Press(x, y);
}

void PanelHarness::TickAt(const LocalDateTime& now) {
  clock.now = now;
  // The time is stored before the tick so the core gets the clock's reading of exactly this
  // moment.
  core.Tick(clock.Now());
}

void PanelHarness::Tick() {
  // Each call moves 10 ms on from the last time set, so 100 calls make one second.
  TickAt(Later(clock.now, 10));
}

std::vector<Cue> PanelHarness::TakeCues() {
  std::vector<Cue> taken;
  // Swapping leaves the recorded list empty, so the next call returns only cues played after this
  // one.
  taken.swap(cues.played);
  return taken;
}

// A value outside the four cues prints nothing.
void PrintTo(Cue cue, std::ostream* os) {
  switch (cue) {
    case Cue::SystemLoop:
      *os << "SystemLoop";
      return;
    case Cue::StartCue:
      *os << "StartCue";
      return;
    case Cue::EndCue:
      *os << "EndCue";
      return;
    case Cue::Silence:
      *os << "Silence";
      return;
  }
}

}  // namespace tavorin
