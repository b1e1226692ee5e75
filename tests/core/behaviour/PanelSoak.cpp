// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelSoak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "ImageIndex.h"
#include "ImageSet.h"

namespace tavorin {
namespace {

using Ms = std::chrono::milliseconds;

constexpr int kFaceTop = 111, kFaceBottom = 126;

// The panel reading with its digits split into the five cells: group 0, big colon, group 1,
// small colon, group 2.
struct Shown {
  std::string bar, look, internalBox, externalBox;
  std::array<std::string, 5> digits;
  bool operator==(const Shown&) const = default;
};

Shown Split(const PanelReading& r) {
  Shown s{r.bar, r.look, r.internalBox, r.externalBox, {}};
  std::istringstream cells(r.digits);
  for (std::string& cell : s.digits) cells >> cell;
  return s;
}

std::string Describe(const Shown& s) {
  std::string text = "bar " + s.bar + ", look " + s.look + ", internal " + s.internalBox +
                     ", external " + s.externalBox + ", digits";
  for (const std::string& cell : s.digits) text += " " + cell;
  return text;
}

std::string TwoDigits(char colour, int value) {
  return {colour, static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

const char* BarName(TPanelMode mode) {
  constexpr const char* names[] = {"STOP", "SLOW", "NORMAL", "RACING"};
  return names[mode];
}

// What the panel should be doing, worked out from the events alone: the mode machine, the clock's
// colon and the countdown as a user would describe them.
struct Model {
  TPanelMode mode = mdNormal;
  bool resetPending = false;
  bool colonShown = false;  // the clock believes it has the small colon lit
  int clockHour = -1;       // what the clock believes it shows; -1 after another mode painted
  int clockMinute = -1;
  bool armed = false;
  bool done = false;
  bool alertLook = false;
  bool loopStarted = false;
  std::int32_t left = 0;
  int lastCountedSecond = 0;
  bool birthday = false;  // the last tick's date was April 22
  std::uint16_t animTick = 0;
  int animFrame = 0;
};

// True when the canvas is image `index` and nothing else.
bool ShowsWhole(const Canvas& canvas, int index) {
  const ImageSet& images = ImageSet::Panel();
  const ImageRecord& image = images.Image(index);
  if (image.width != canvas.Width() || image.height != canvas.Height()) return false;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (canvas.Pixel(x, y) != images.Colour(image.At(x, y))) return false;
  return true;
}

class Soak {
 public:
  explicit Soak(const SoakPlan& plan)
      : random_(plan.seed),
        now_(ToCalendarMs(plan.start)),
        end_(now_ + Ms(static_cast<long long>(plan.days * 86'400'000))),
        lastTick_(now_) {
    shown_ = Split(panel_.Reading());
    model_.left = panel_.fields.CountdownLeft;
  }

  SoakFigures Run() {
    const CalendarMs begin = now_;
    while (now_ < end_ && figures_.failure.empty()) Step();
    figures_.simulatedHours = std::chrono::duration<double, std::ratio<3600>>(now_ - begin).count();
    return figures_;
  }

 private:
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  // Spread evenly over orders of magnitude, for durations from a second to days.
  long long LogUniform(double low, double high) {
    return std::llround(std::exp(Uniform(std::log(low), std::log(high))));
  }
  CalendarMs ShownTime() const { return now_ + offset_; }

  void Step() {
    if (NearMidnight()) return CrossMidnight();
    const double pick = Uniform(0, 1);
    if (pick < 0.30) {
      Burst(Int(1, 40), 10);
    } else if (pick < 0.35) {
      Burst(Int(1, 20), 0);  // a timer that fires late and early
    } else if (pick < 0.63) {
      Press();
    } else if (pick < 0.80) {
      Pass(Ms(Int(100, 60'000)), "stall");
      ++figures_.stalls;
    } else if (pick < 0.81) {
      Pass(Ms(LogUniform(60'000, 7'200'000)), "asleep");
      ++figures_.sleeps;
    } else if (pick < 0.86) {
      JumpBy(Ms((Int(0, 1) ? 1 : -1) * LogUniform(1'000, 3 * 86'400'000.0)), "clock jump");
    } else if (pick < 0.89) {
      // Whole hours or minutes: the second and its milliseconds stay.
      const long long unit = Int(0, 1) ? 3'600'000 : 60'000;
      JumpBy(Ms((Int(0, 1) ? 1 : -1) * Int(1, 72) * unit), "same-second jump");
    } else if (pick < 0.94) {
      if (offset_ != Ms(0)) JumpBy(-offset_, "clock set right");
    } else if (pick < 0.95) {
      JumpYear(Int(0, 1) ? 1 : -1);
    } else {
      SetupChange();
    }
  }

  // --- time ---------------------------------------------------------------------------------

  CalendarMs NextMidnight() const {
    return std::chrono::floor<std::chrono::days>(now_) + std::chrono::days{1};
  }
  bool NearMidnight() const { return NextMidnight() - now_ <= Ms(2000); }

  // `count` ticks `stepMs` apart, or at random distances of 1 to 40 ms when `stepMs` is 0. Ends
  // early when midnight comes near, which is ticked through on its own.
  void Burst(int count, int stepMs) {
    for (int i = 0; i < count && !NearMidnight() && figures_.failure.empty(); ++i) {
      now_ += Ms(stepMs ? stepMs : Int(1, 40));
      Tick();
    }
  }

  // Time passes without ticks, but never past the next midnight: the gap ends just before it.
  void Pass(Ms gap, const char* what) {
    now_ = std::min(now_ + gap, NextMidnight() - Ms(Int(10, 1500)));
    Note("%s of %lld ms", what, static_cast<long long>(gap.count()));
  }

  // Every midnight of the session is ticked through on a clock that is set right.
  void CrossMidnight() {
    if (offset_ != Ms(0)) JumpBy(-offset_, "clock set right");
    const CalendarMs after = NextMidnight() + Ms(1200);
    while (now_ < after && figures_.failure.empty()) {
      now_ += Ms(10);
      Tick();
    }
  }

  void JumpBy(Ms delta, const char* what) {
    offset_ += delta;
    ++figures_.clockJumps;
    Note("%s by %lld ms", what, static_cast<long long>(delta.count()));
  }

  // The same date and time in the year before or after (February 29 becomes the 28th).
  void JumpYear(int years) {
    LocalDateTime t = FromCalendarMs(ShownTime());
    t.year = static_cast<std::uint16_t>(t.year + years);
    if (t.month == 2 && t.day == 29) t.day = 28;
    JumpBy(ToCalendarMs(t) - ShownTime(), "year jump");
  }

  // --- events and what they must do ----------------------------------------------------------

  void Tick() {
    const CalendarMs at = ShownTime();
    const LocalDateTime t = FromCalendarMs(at);
    const auto day = std::chrono::floor<std::chrono::days>(at);
    if (day == std::chrono::floor<std::chrono::days>(lastTick_) + std::chrono::days{1} &&
        at - lastTick_ < Ms(2000)) {
      ++figures_.midnightsTicked;
    }
    lastTick_ = at;
    ++figures_.ticks;
    Note("tick %04u-%02u-%02u %02u:%02u:%02u.%03u", t.year, t.month, t.day, t.hour, t.minute,
         t.second, t.msec);

    Shown expected = shown_;
    std::vector<Cue> cues;
    bool paints = false;
    switch (model_.mode) {
      case mdStop:
        if (model_.resetPending) {
          expected.digits = {"Y0", "Y:", "Y00", "Y:", "Y00"};
          expected.externalBox = "exter-r";
          model_.resetPending = false;
          model_.clockHour = model_.clockMinute = -1;
          paints = true;
        }
        break;
      case mdSlow:
        break;
      case mdNormal:
        // Only what differs from what the clock last painted is painted again.
        paints = model_.clockHour != t.hour || model_.clockMinute != t.minute;
        model_.clockHour = t.hour;
        model_.clockMinute = t.minute;
        expected.digits[2] = TwoDigits('Y', t.hour);
        expected.digits[4] = TwoDigits('Y', t.minute);
        if (t.msec <= 500 && !model_.colonShown) {
          model_.colonShown = true;
          expected.digits[3] = "Y:";
          paints = true;
        } else if (t.msec > 500 && model_.colonShown) {
          model_.colonShown = false;
          expected.digits[3] = "_";
          paints = true;
        }
        break;
      case mdRacing:
        paints = !model_.done;
        CountdownTick(t, expected, cues);
        break;
    }
    const bool birthday = t.month == 4 && t.day == 22;
    if (birthday) {
      ++figures_.birthdayTicks;
      figures_.birthdayYears.insert(t.year);
    }

    panel_.TickAt(t);
    if (panel_.fields.IsBirthday != birthday) Fail("the birthday flag does not follow the date");
    CheckBirthday(birthday);
    Check(expected, cues, !paints);
  }

  // The birthday follows the date: the window is told it began at the first tick on April 22 and
  // ended at the first tick on another date, whatever the year;
  // while it lasts, every third tick draws the next frame of moon01, moon02, moon03, moon02.
  void CheckBirthday(bool birthday) {
    std::vector<std::string> calls;
    if (birthday && !model_.birthday) {
      calls = {"birthday began"};
    } else if (!birthday && model_.birthday) {
      calls = {"birthday ended"};
    }
    model_.birthday = birthday;
    if (panel_.windowLook.TakeCalls() != calls) Fail("the window look did not follow the date");

    std::optional<int> frame;
    if (birthday && ++model_.animTick % 3 == 0) {
      constexpr int kFrames[] = {img::moon01, img::moon02, img::moon03, img::moon02};
      frame = kFrames[model_.animFrame];
      model_.animFrame = (model_.animFrame + 1) % 4;
    }
    Canvas& picture = panel_.pictureCanvas;
    if (!frame && !picture.Damage().empty()) Fail("the picture was painted out of turn");
    if (frame && !ShowsWhole(picture, *frame)) {
      Fail("the picture is not " + std::string(ImageSet::Panel().Image(*frame).name));
    }
    picture.ClearDamage();
  }

  void CountdownTick(const LocalDateTime& t, Shown& expected, std::vector<Cue>& cues) {
    if (model_.done) return;
    const std::int32_t before = model_.left;
    const bool alert = before <= 59;
    if (std::int64_t{panel_.fields.CountdownStart} - before == 4 && !model_.loopStarted) {
      if (panel_.fields.SystemSoundOn) cues.push_back(Cue::SystemLoop);
      model_.loopStarted = true;
    }
    if (alert) model_.alertLook = true;
    if (model_.lastCountedSecond != t.second && before >= 0) --model_.left;
    int hundredths = 99 - t.msec / 10;
    if (model_.left < 0) {
      model_.done = true;
      model_.left = 0;
      hundredths = 0;
      if (panel_.fields.AlertSoundOn) cues.push_back(Cue::EndCue);
      ++figures_.countdownsEnded;
    }
    model_.lastCountedSecond = t.second;

    // Only the ones digit of the minutes has a place; a negative count shows as 0:00.
    const int shownLeft = std::max(before, std::int32_t{0});
    const char colour = alert ? 'R' : 'Y';
    const std::string colon = model_.alertLook ? "R:" : "Y:";
    expected.digits = {std::string{colour, static_cast<char>('0' + shownLeft / 60 % 10)}, colon,
                       TwoDigits(colour, shownLeft % 60), colon, TwoDigits(colour, hundredths)};
    expected.look = model_.alertLook ? "red" : "yellow";
    expected.internalBox = model_.alertLook ? "inter-r" : "inter-y";
  }

  void Press() {
    int x, y;
    if (Int(0, 9) < 7) {
      // On a face, anywhere inside it or just off its edges.
      constexpr int kLeft[] = {44, 89, 133, 178}, kRight[] = {76, 119, 163, 208};
      const int weights[] = {20, 20, 25, 35};
      const int face =
          std::discrete_distribution<int>(std::begin(weights), std::end(weights))(random_);
      x = Int(kLeft[face] - 2, kRight[face] + 2);
      y = Int(kFaceTop - 2, kFaceBottom + 2);
    } else {
      x = Int(-20, kPanelWidth + 20);
      y = Int(-20, kPanelHeight + 20);
    }
    ++figures_.presses;
    Note("press at %d,%d", x, y);

    Shown expected = shown_;
    std::vector<Cue> cues;
    bool selected = true;
    const bool onFaces = y >= kFaceTop && y <= kFaceBottom;
    auto within = [&](int low, int high) { return onFaces && x >= low && x <= high; };
    const bool systemSound = panel_.fields.SystemSoundOn;
    if (within(44, 76)) {
      expected.bar = "STOP";
      expected.internalBox = "blank";
      cues.push_back(Cue::Silence);
      model_.mode = mdStop;
      model_.resetPending = true;
    } else if (within(89, 119)) {
      expected.bar = "SLOW";
      expected.internalBox = "blank";
      model_.mode = mdSlow;
    } else if (within(133, 163)) {
      expected.bar = "NORMAL";
      expected.digits[0] = expected.digits[1] = "_";
      expected.internalBox = "blank";
      expected.externalBox = "exter-r";
      model_.mode = mdNormal;
      cues.push_back(systemSound ? Cue::SystemLoop : Cue::Silence);
    } else if (within(178, 208) && !model_.armed) {
      expected.bar = "RACING";
      expected.externalBox = "blank";
      expected.internalBox = "inter-y";
      expected.digits[1] = expected.digits[3] = "Y:";
      model_.mode = mdRacing;
      model_.left = panel_.fields.CountdownStart;
      model_.armed = true;
      cues.push_back(systemSound ? Cue::StartCue : Cue::Silence);
      ++figures_.countdownsStarted;
    } else {
      selected = false;
    }
    if (model_.armed && model_.mode != mdRacing) {
      // The countdown's look goes; the hundredths stay where they were.
      model_.armed = model_.loopStarted = model_.alertLook = model_.done = false;
      model_.clockHour = model_.clockMinute = -1;
      expected.look = "yellow";
      expected.digits[0] = expected.digits[1] = expected.digits[2] = expected.digits[3] = "_";
    }

    panel_.PressAt(x, y);
    Check(expected, cues, !selected);
  }

  // The Setup dialog closed: a new countdown start (mostly what the dialog allows, sometimes
  // what a hand-edited settings file can hold) and perhaps other sound switches.
  void SetupChange() {
    const int kind = Int(0, 19);
    std::int32_t start;
    if (kind < 10) {
      start = Int(0, 20);
    } else if (kind < 16) {
      start = Int(0, 599);
    } else if (kind < 19) {
      start = Int(600, 999);
    } else {
      start = Int(-99, -1);
    }
    panel_.fields.CountdownStart = start;
    if (Int(0, 2) == 0) panel_.fields.SystemSoundOn = !panel_.fields.SystemSoundOn;
    if (Int(0, 2) == 0) panel_.fields.AlertSoundOn = !panel_.fields.AlertSoundOn;
    ++figures_.setupChanges;
    Note("setup: start %d, system sound %d, alert sound %d", start, panel_.fields.SystemSoundOn,
         panel_.fields.AlertSoundOn);
  }

  // --- checks --------------------------------------------------------------------------------

  // `quiet`: the event must paint nothing at all, not even the same pixels again.
  void Check(const Shown& expected, const std::vector<Cue>& cues, bool quiet) {
    // An event that changed no pixel leaves the reading as it was; the panel is read again
    // anyway now and then.
    ++figures_.events;
    Canvas& canvas = panel_.panelCanvas;
    if (quiet && !canvas.Damage().empty()) Fail("painted where nothing changes");
    const Shown actual =
        canvas.Damage().empty() && figures_.events % 64 != 0 ? shown_ : Split(panel_.Reading());
    canvas.ClearDamage();
    shown_ = actual;
    // Everything on the panel is an image of the set, in one look, under one red bar.
    for (const std::string& cell : actual.digits) {
      if (cell.find('?') != std::string::npos) Fail("a digit cell shows no image of the set");
    }
    if (actual.internalBox == "?" || actual.externalBox == "?") Fail("a box shows no image");
    if (actual.look != "yellow" && actual.look != "red") Fail("labels of both looks");
    if (actual.bar != BarName(model_.mode)) Fail("the red bar is not the mode's");
    if (!(actual == expected)) {
      Fail("shows     " + Describe(actual) + "\nexpected  " + Describe(expected));
    }
    const std::vector<Cue> requested = panel_.TakeCues();
    if (requested != cues) {
      Fail("requested " + ::testing::PrintToString(requested) + ", expected " +
           ::testing::PrintToString(cues));
    }
  }

  void Fail(const std::string& what) {
    if (!figures_.failure.empty()) return;
    std::string history;
    for (std::size_t i = 0; i < history_.size(); ++i) {
      const std::size_t at = (historyNext_ + i) % history_.size();
      if (history_[at][0] != 0) history += "  " + std::string(history_[at].data()) + "\n";
    }
    figures_.failure = what + "\nafter event " + std::to_string(figures_.events) + ":\n" + history;
  }

  // Keeps the last events for a failure's report.
  template <typename... Args>
  void Note(const char* format, Args... args) {
    std::array<char, 96>& line = history_[historyNext_];
    std::snprintf(line.data(), line.size(), format, args...);
    historyNext_ = (historyNext_ + 1) % history_.size();
  }

  std::mt19937_64 random_;
  CalendarMs now_;  // the time that really passes
  CalendarMs end_;
  Ms offset_{0};  // how far the computer's clock is set off
  CalendarMs lastTick_;
  PanelHarness panel_;
  Model model_;
  Shown shown_;
  std::array<std::array<char, 96>, 40> history_{};  // a ring, oldest at historyNext_
  std::size_t historyNext_ = 0;
  SoakFigures figures_;
};

}  // namespace

SoakFigures RunSoak(const SoakPlan& plan) {
  return Soak(plan).Run();
}

}  // namespace tavorin
