// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelScript.h"

namespace tavorin {
namespace {

TEST(ClockStep, ColonLitForMillisecondsUpTo500) {
  PanelHarness panel;
  RunScript(panel, std::vector<Step>{
                       // The first tick after start-up paints the hour and the minute.
                       {"tick 10:15:30.000", {.digits = ". . Y10 Y: Y15"}},
                       {"tick 10:15:30.500", {.digits = ". . Y10 Y: Y15"}},
                       {"tick 10:15:30.501", {.digits = ". . Y10 _ Y15"}},
                       {"tick 10:15:30.999", {.digits = ". . Y10 _ Y15"}},
                       // Millisecond 500 is the first tick of this lit half.
                       {"tick 10:15:31.500", {.digits = ". . Y10 Y: Y15"}},
                       {"tick 10:15:31.501", {.digits = ". . Y10 _ Y15"}},
                       {"tick 10:15:32.000", {.digits = ". . Y10 Y: Y15"}},
                   });
}

// The look reset after a countdown erases the colon without telling the clock, so the clock
// shows it again only after its next dark half.
TEST(ClockStep, ColonReturnsWithTheNextSecondAfterACountdown) {
  PanelHarness panel;
  RunScript(panel, std::vector<Step>{
                       {"tick 10:15:31.000", {.digits = ". . Y10 Y: Y15"}},
                       {"RACING", {}, {Cue::StartCue}},
                       {"tick 10:15:31.010", {.digits = "Y5 Y: Y00 Y: Y98"}},
                       {"NORMAL", {.digits = "_ _ _ _ Y98"}, {Cue::SystemLoop}},
                       {"tick 10:15:31.020", {.digits = "_ _ Y10 _ Y15"}},
                       {"run 10:15:31.500", {.digits = "_ _ Y10 _ Y15"}},
                       {"run 10:15:31.990", {.digits = "_ _ Y10 _ Y15"}},
                       {"run 10:15:32.000", {.digits = "_ _ Y10 Y: Y15"}},
                   });
}

// Which fields a tick repaints, in order, read from the rectangles it marked as changed.
std::vector<std::string> Repainted(const Canvas& canvas) {
  std::vector<std::string> fields;
  for (const Rect& r : canvas.Damage()) {
    const std::string field = r.top == 46 ? "minute" : r.top == 23 ? "hour" : "colon";
    if (fields.empty() || fields.back() != field) fields.push_back(field);
  }
  return fields;
}

TEST(ClockStep, RepaintsExactlyTheFieldsThatDifferMinuteFirst) {
  struct Case {
    const char* what;
    const char* from;
    int laterMs;  // the next tick's distance from `from`
    const char* digits;
    std::vector<std::string> repainted;
  };
  const Case cases[] = {
      {"an ordinary tick", "10:15:30.100", 10, ". . Y10 Y: Y15", {}},
      {"minute and hour in one tick", "08:59:59.400", 600, ". . Y09 Y: Y00", {"minute", "hour"}},
      {"midnight", "23:59:59.990", 10, ". . Y00 Y: Y00", {"minute", "hour", "colon"}},
      {"clock set back an hour", "10:15:30.000", -3'600'000 + 10, ". . Y09 Y: Y15", {"hour"}},
      {"clock set on a minute", "10:15:30.000", 60'000 + 10, ". . Y10 Y: Y16", {"minute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelHarness panel;
    panel.TickAt(At(c.from));
    panel.panelCanvas.ClearDamage();
    panel.TickAt(Later(At(c.from), c.laterMs));
    EXPECT_EQ(panel.Reading().digits, c.digits);
    EXPECT_EQ(Repainted(panel.panelCanvas), c.repainted);
    EXPECT_TRUE(panel.TakeCues().empty());
  }
}

}  // namespace
}  // namespace tavorin
