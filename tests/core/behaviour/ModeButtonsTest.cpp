// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "ImageIndex.h"
#include "ImageSet.h"
#include "PanelLabels.h"
#include "PanelScript.h"

namespace tavorin {
namespace {

// The states of the panel between events, told apart by the panel state variables.
enum class State { Clock, Frozen, StopPending, Stop, Counting, LastMinute, Ended };

const char* Name(State s) {
  constexpr const char* names[] = {"Clock",    "Frozen",      "Stop, pending", "Stop",
                                   "Counting", "Last minute", "Ended"};
  return names[static_cast<int>(s)];
}

State StateOf(const PanelState& s) {
  switch (s.Mode) {
    case mdNormal:
      return State::Clock;
    case mdSlow:
      return State::Frozen;
    case mdStop:
      return s.ResetPending ? State::StopPending : State::Stop;
    case mdRacing:
      break;
  }
  if (s.CountdownDone) return State::Ended;
  return s.AlertLook ? State::LastMinute : State::Counting;
}

const char* BarOf(TPanelMode mode) {
  constexpr const char* bars[] = {"STOP", "SLOW", "NORMAL", "RACING"};
  return bars[mode];
}

// What the panel must show in `state` right after an event (a press, or a tick when `ticked`),
// as far as the state decides it; whatever a state leaves "as before" is not checked.
void ExpectPanelOf(State state, bool ticked, const PanelReading& r) {
  auto expectDigits = [&](const char* pattern) {
    EXPECT_TRUE(std::regex_match(r.digits, std::regex(pattern))) << "digits \"" << r.digits << "\"";
  };
  switch (state) {
    case State::Clock:
      // Still the background's dark box when the clock has run since start-up.
      EXPECT_TRUE(r.internalBox == "blank" || r.internalBox == "background") << r.internalBox;
      EXPECT_EQ(r.externalBox, "exter-r");
      if (ticked) expectDigits(R"([._] [._] Y10 Y: Y15)");  // 10:15 on the fake clock
      break;
    case State::Frozen:
    case State::StopPending:
      EXPECT_EQ(r.internalBox, "blank");
      break;
    case State::Stop:
      EXPECT_EQ(r.internalBox, "blank");
      EXPECT_EQ(r.externalBox, "exter-r");
      expectDigits("Y0 Y: Y00 Y: Y00");
      break;
    case State::Counting:
      EXPECT_EQ(r.look, "yellow");
      EXPECT_EQ(r.internalBox, "inter-y");
      EXPECT_EQ(r.externalBox, "blank");
      expectDigits(ticked ? R"(Y\d Y: Y\d\d Y: Y\d\d)" : R"(\S+ Y: \S+ Y: \S+)");
      break;
    case State::LastMinute:
      EXPECT_EQ(r.look, "red");
      EXPECT_EQ(r.internalBox, "inter-r");
      EXPECT_EQ(r.externalBox, "blank");
      expectDigits(R"(R\d R: R\d\d R: R\d\d)");
      break;
    case State::Ended:
      EXPECT_EQ(r.look, "red");
      EXPECT_EQ(r.internalBox, "inter-r");
      expectDigits("R0 R: R00 R: R00");
      break;
  }
}

enum class Effect {
  Paints,     // the event paints what the state calls for, and nowhere else
  Nothing,    // no pixel painted, no state changed
  LookReset,  // the countdown's look is undone: yellow labels, blank digit field and colons
};

enum class Event { Stop, Slow, Normal, Racing, Tick };

Rect ImageAt(int x, int y, int index) {
  const ImageRecord& image = ImageSet::Panel().Image(index);
  return {x, y, x + image.width, y + image.height};
}

// Where an event may paint, from the state it happens in: a press paints its bar set and the
// boxes and colon cells its face names; a tick paints its mode's digit groups, the stop reset its
// zeros and external box, the countdown also the red look. A look reset adds the labels, the
// warning box and the digit field.
std::vector<Rect> PaintableAreas(Event event, State from, bool lookReset) {
  const Rect smallPair{174, 46, 227, 104};
  std::vector<Rect> areas;
  auto add = [&](std::initializer_list<Region> regions) {
    for (Region r : regions) areas.push_back(RegionRect(r));
  };
  auto addLabels = [&](bool red) {
    add({Region::DangerBox, Region::InternalBox});
    for (const PanelLabel& label : kPanelLabels)
      areas.push_back(ImageAt(label.x, label.y, red ? label.red : label.yellow));
  };
  if (event != Event::Tick)
    add({Region::StopBar, Region::SlowBar, Region::NormalBar, Region::RacingBar,
         Region::InternalBox});
  switch (event) {
    case Event::Stop:
    case Event::Slow:
      break;
    case Event::Normal:
      add({Region::BigColonArea, Region::SingleDigitArea, Region::ExternalBox});
      break;
    case Event::Racing:
      add({Region::ExternalBox, Region::BigColonArea, Region::SmallColonArea});
      break;
    case Event::Tick:
      switch (from) {
        case State::Clock:
          areas.push_back({89, 23, 164, 104});  // the hour
          areas.push_back(smallPair);           // the minute
          add({Region::SmallColonArea});
          break;
        case State::StopPending:
          add({Region::DigitField, Region::ExternalBox});
          areas.push_back(smallPair);
          break;
        case State::Counting:
        case State::LastMinute:
          add({Region::DigitField});
          areas.push_back(smallPair);
          addLabels(true);
          break;
        case State::Frozen:
        case State::Stop:
        case State::Ended:
          break;
      }
      break;
  }
  if (lookReset) {
    addLabels(false);
    add({Region::DigitField});
  }
  return areas;
}

bool Within(Rect inner, Rect outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

void ExpectPaintedOnlyIn(const Canvas& canvas, const std::vector<Rect>& areas) {
  for (const Rect& r : canvas.Damage()) {
    bool inside = false;
    for (const Rect& area : areas) inside = inside || Within(r, area);
    EXPECT_TRUE(inside) << "painted outside its areas: " << r.left << "," << r.top << " to "
                        << r.right << "," << r.bottom;
  }
}

struct Cell {
  State next;
  std::vector<Cue> cues;
  Effect effect = Effect::Paints;
};

struct Row {
  const char* from;
  std::vector<Step> reach;  // from start-up, clock at 10:15:30
  State state;
  std::array<Cell, 5> on;  // STOP, SLOW, NORMAL, RACING, tick
};

const std::vector<Step> kClock = {{"tick 10:15:30.100"}};

std::vector<Step> ClockThen(std::vector<Step> more) {
  more.insert(more.begin(), kClock.begin(), kClock.end());
  return more;
}

const Step kStop{"STOP", {}, {Cue::Silence}};

// A countdown of `start` pressed at 10:15:30.1xx, after its first tick (which counts at once).
std::vector<Step> CountdownOf(int start, std::vector<Cue> firstTickCues = {},
                              std::vector<Step> more = {}) {
  std::vector<Step> steps = {{"start " + std::to_string(start)},
                             kClock[0],
                             {"RACING", {}, {Cue::StartCue}},
                             {"tick 10:15:30.110", {}, firstTickCues}};
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

TEST(ModeButtons, EveryStateAndEventLeadsWhereTheTransitionTableSays) {
  using enum State;
  const Cell stop{StopPending, {Cue::Silence}};
  const Cell slow{Frozen, {}};
  const Cell normal{Clock, {Cue::SystemLoop}};
  const Cell racing{Counting, {Cue::StartCue}};
  const Cell stopReset{StopPending, {Cue::Silence}, Effect::LookReset};
  const Cell slowReset{Frozen, {}, Effect::LookReset};
  const Cell normalReset{Clock, {Cue::SystemLoop}, Effect::LookReset};
  auto ignored = [](State s) { return Cell{s, {}, Effect::Nothing}; };

  const Row rows[] = {
      {"Clock", kClock, Clock, {stop, slow, normal, racing, Cell{Clock, {}}}},
      {"Frozen", ClockThen({{"SLOW"}}), Frozen, {stop, slow, normal, racing, ignored(Frozen)}},
      {"Stop, pending",
       ClockThen({kStop}),
       StopPending,
       {stop, slow, normal, racing, Cell{Stop, {}}}},
      {"Stop",
       ClockThen({kStop, {"tick 10:15:30.110"}}),
       Stop,
       {stop, slow, normal, racing, ignored(Stop)}},
      // After a countdown the external box and both colons are dark, so the stop reset's tick
      // must paint them itself.
      {"Stop, pending, after a countdown",
       CountdownOf(300, {}, {kStop}),
       StopPending,
       {stop, slow, normal, racing, Cell{Stop, {}}}},
      // The zeros STOP asked for are never painted once SLOW has frozen the panel.
      {"Frozen before the stop reset, after a countdown",
       CountdownOf(300, {}, {kStop, {"SLOW"}}),
       Frozen,
       {stop, slow, normal, racing, ignored(Frozen)}},
      {"Counting",
       CountdownOf(300),
       Counting,
       {stopReset, slowReset, normalReset, ignored(Counting), Cell{Counting, {}}}},
      {"Counting, 59 left",
       CountdownOf(60),
       Counting,
       {stopReset, slowReset, normalReset, ignored(Counting), Cell{LastMinute, {}}}},
      {"Last minute",
       CountdownOf(30),
       LastMinute,
       {stopReset, slowReset, normalReset, ignored(LastMinute), Cell{LastMinute, {}}}},
      {"Last minute, 0:00 at a second's end",
       CountdownOf(1, {}, {{"run 10:15:30.990"}}),
       LastMinute,
       {stopReset, slowReset, normalReset, ignored(LastMinute), Cell{Ended, {Cue::EndCue}}}},
      {"Ended",
       CountdownOf(0, {Cue::EndCue}),
       Ended,
       {stopReset, slowReset, normalReset, ignored(Ended), ignored(Ended)}},
  };
  const char* events[] = {"STOP", "SLOW", "NORMAL", "RACING", "tick"};

  for (const Row& row : rows) {
    for (int e = 0; e < 5; ++e) {
      SCOPED_TRACE(std::string(row.from) + " + " + events[e]);
      PanelHarness panel;
      RunScript(panel, row.reach);
      ASSERT_EQ(Name(StateOf(panel.core.State())), Name(row.state)) << "recipe reaches the row";
      panel.TakeCues();
      panel.panelCanvas.ClearDamage();
      const PanelState before = panel.core.State();
      const std::int32_t leftBefore = panel.fields.CountdownLeft;

      const bool ticked = e == 4;
      if (ticked) {
        panel.Tick();
      } else {
        panel.Press(static_cast<Button>(e));
      }

      const Cell& cell = row.on[e];
      const Event event = static_cast<Event>(e);
      const PanelState& after = panel.core.State();
      EXPECT_EQ(Name(StateOf(after)), Name(cell.next));
      EXPECT_EQ(panel.TakeCues(), cell.cues);
      const PanelReading reading = panel.Reading();
      EXPECT_EQ(reading.bar, BarOf(after.Mode));
      ExpectPanelOf(cell.next, ticked, reading);
      switch (cell.effect) {
        case Effect::Nothing:
          EXPECT_TRUE(panel.panelCanvas.Damage().empty()) << "something was painted";
          EXPECT_TRUE(after == before) << "the panel state changed";
          EXPECT_EQ(panel.fields.CountdownLeft, leftBefore);
          break;
        case Effect::LookReset:
          EXPECT_EQ(reading.look, "yellow");
          EXPECT_TRUE(std::regex_match(reading.digits, std::regex(R"(_ _ _ _ \S+)")))
              << "digits \"" << reading.digits << "\"";
          ExpectPaintedOnlyIn(panel.panelCanvas, PaintableAreas(event, row.state, true));
          break;
        case Effect::Paints:
          if (!ticked) {
            EXPECT_FALSE(panel.panelCanvas.Damage().empty()) << "nothing was painted";
          }
          ExpectPaintedOnlyIn(panel.panelCanvas, PaintableAreas(event, row.state, false));
          break;
      }
      // What every event leaves true.
      EXPECT_EQ(after.CountdownArmed, after.Mode == mdRacing);
      if (after.Mode != mdRacing) {
        EXPECT_FALSE(after.AlertLook || after.CountdownDone || after.LoopStarted);
      }
    }
  }
}

TEST(ModeButtons, OnlyPressesInsideAFaceSelectIt) {
  struct Case {
    int x, y;
    std::optional<TPanelMode> selects;
  };
  const Case cases[] = {
      {43, 118, {}},  {44, 118, mdStop},    {76, 118, mdStop},    {77, 118, {}},
      {88, 118, {}},  {89, 118, mdSlow},    {119, 118, mdSlow},   {120, 118, {}},
      {132, 118, {}}, {133, 118, mdNormal}, {163, 118, mdNormal}, {164, 118, {}},
      {177, 118, {}}, {178, 118, mdRacing}, {208, 118, mdRacing}, {209, 118, {}},
      {60, 110, {}},  {60, 111, mdStop},    {60, 126, mdStop},    {60, 127, {}},
      {193, 110, {}}, {193, 111, mdRacing}, {193, 126, mdRacing}, {193, 127, {}},
      {-1, -1, {}},   {5000, 118, {}},      {60, 5000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "press at " << c.x << ", " << c.y);
    // From the settled stop display, where every button's press changes something.
    PanelHarness panel;
    RunScript(panel, ClockThen({kStop, {"tick 10:15:30.110"}}));
    panel.TakeCues();
    panel.panelCanvas.ClearDamage();
    const PanelState before = panel.core.State();

    panel.PressAt(c.x, c.y);

    if (c.selects) {
      EXPECT_EQ(panel.core.State().Mode, *c.selects);
      EXPECT_EQ(panel.Reading().bar, BarOf(*c.selects));
      if (*c.selects == mdStop) {
        EXPECT_TRUE(panel.core.State().ResetPending);
      }
    } else {
      EXPECT_TRUE(panel.core.State() == before);
      EXPECT_TRUE(panel.panelCanvas.Damage().empty());
      EXPECT_TRUE(panel.TakeCues().empty());
    }
  }
}

TEST(ModeButtons, ZerosAppearOnlyWhenATickFallsBetweenStopAndNormal) {
  PanelHarness panel;
  RunScript(panel, std::vector<Step>{
                       {"tick 10:15:30.100", {.digits = ". . Y10 Y: Y15"}},
                       {"STOP", {.bar = "STOP", .digits = ". . Y10 Y: Y15"}, {Cue::Silence}},
                       {"NORMAL",
                        {.bar = "NORMAL", .externalBox = "exter-r", .digits = "_ _ Y10 Y: Y15"},
                        {Cue::SystemLoop}},
                       {"run 10:15:31.100", {.digits = "_ _ Y10 Y: Y15"}},
                       // A later STOP still shows its zeros at the next tick.
                       {"STOP", {}, {Cue::Silence}},
                       {"tick 10:15:31.110", {.digits = "Y0 Y: Y00 Y: Y00"}},
                       // NORMAL blanks the single digit and the big colon; the clock's next
                       // step paints both of its fields over the zeros.
                       {"NORMAL", {.digits = "_ _ Y00 Y: Y00"}, {Cue::SystemLoop}},
                       {"tick 10:15:31.120", {.digits = "_ _ Y10 Y: Y15"}},
                   });
}

// NORMAL in the clock repaints the bars and the external box, never the hour, the minute or the
// colon, neither at the press nor at the next tick. Reached from a countdown and pressed in the
// colon's dark half, where the clock's own fields are all it has painted.
TEST(ModeButtons, NormalPressedInTheClockLeavesItsDigits) {
  PanelHarness panel;
  RunScript(panel, CountdownOf(300, {},
                               {{"NORMAL", {}, {Cue::SystemLoop}},
                                {"tick 10:15:30.700", {.digits = "_ _ Y10 _ Y15"}}}));
  panel.panelCanvas.ClearDamage();
  RunScript(panel, std::vector<Step>{{"NORMAL",
                                      {.bar = "NORMAL",
                                       .internalBox = "blank",
                                       .externalBox = "exter-r",
                                       .digits = "_ _ Y10 _ Y15"},
                                      {Cue::SystemLoop}}});
  ExpectPaintedOnlyIn(panel.panelCanvas, PaintableAreas(Event::Normal, State::Clock, false));
  panel.panelCanvas.ClearDamage();
  RunScript(panel, std::vector<Step>{{"tick 10:15:30.710", {.digits = "_ _ Y10 _ Y15"}}});
  EXPECT_TRUE(panel.panelCanvas.Damage().empty()) << "the tick after NORMAL repainted the clock";
}

}  // namespace
}  // namespace tavorin
