// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelScript.h"

namespace tavorin {
namespace {

// The press falls at 12:00:07.437, so the first countdown tick (07.447) counts at once.
std::vector<Step> PressedAt0437(long long start) {
  return {{"start " + std::to_string(start)},
          {"tick 12:00:07.437"},
          {"RACING",
           {.bar = "RACING",
            .look = "yellow",
            .internalBox = "inter-y",
            .externalBox = "blank",
            .digits = ". Y: Y12 Y: Y00"},  // the clock's digits still stand
           {Cue::StartCue}}};
}

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

TEST(CountdownWalkThrough, StartOf300) {
  PanelHarness panel;
  RunScript(panel,
            Then(PressedAt0437(300),
                 {
                     // First tick: 5, 00 and the hundredths; one second counted.
                     {"tick 12:00:07.447", {.look = "yellow", .digits = "Y5 Y: Y00 Y: Y55"}},
                     {"tick 12:00:07.457", {.digits = "Y4 Y: Y59 Y: Y54"}},
                     {"run 12:00:07.997", {.digits = "Y4 Y: Y59 Y: Y00"}},
                     // A boundary tick counts but still shows the old seconds, hundredths 99.
                     {"run 12:00:08.007", {.digits = "Y4 Y: Y59 Y: Y99"}},
                     {"run 12:00:08.017", {.digits = "Y4 Y: Y58 Y: Y98"}},
                     {"run 12:00:10.007", {.digits = "Y4 Y: Y57 Y: Y99"}},
                     {"run 12:00:10.017", {.digits = "Y4 Y: Y56 Y: Y98"}, {Cue::SystemLoop}},
                     // A minute boundary lowers the minutes digit.
                     {"run 12:01:07.007", {.digits = "Y4 Y: Y00 Y: Y99"}},
                     {"run 12:01:07.017", {.digits = "Y3 Y: Y59 Y: Y98"}},
                     // The count from 60 to 59 still paints yellow ...
                     {"run 12:04:07.007", {.look = "yellow", .digits = "Y1 Y: Y00 Y: Y99"}},
                     // ... and the next tick enters the last minute.
                     {"run 12:04:07.017",
                      {.bar = "RACING",
                       .look = "red",
                       .internalBox = "inter-r",
                       .externalBox = "blank",
                       .digits = "R0 R: R59 R: R98"}},
                     {"run 12:05:06.017", {.digits = "R0 R: R00 R: R98"}},
                     {"run 12:05:06.997", {.digits = "R0 R: R00 R: R00"}},
                     {"run 12:05:07.007",
                      {.look = "red", .internalBox = "inter-r", .digits = "R0 R: R00 R: R00"},
                      {Cue::EndCue}},
                 }));
  panel.panelCanvas.ClearDamage();
  RunScript(panel, std::vector<Step>{{"run 12:05:09.507", {.digits = "R0 R: R00 R: R00"}}});
  EXPECT_TRUE(panel.panelCanvas.Damage().empty()) << "the ended countdown still paints";
}

TEST(CountdownWalkThrough, StartOf5) {
  PanelHarness panel;
  RunScript(panel, Then(PressedAt0437(5),
                        {
                            {"tick 12:00:07.447",
                             {.bar = "RACING",
                              .look = "red",
                              .internalBox = "inter-r",
                              .externalBox = "blank",
                              .digits = "R0 R: R05 R: R55"}},
                            {"tick 12:00:07.457", {.digits = "R0 R: R04 R: R54"}},
                            {"run 12:00:08.017", {.digits = "R0 R: R03 R: R98"}},
                            {"run 12:00:09.017", {.digits = "R0 R: R02 R: R98"}},
                            {"run 12:00:10.017", {.digits = "R0 R: R01 R: R98"}, {Cue::SystemLoop}},
                            {"run 12:00:11.017", {.digits = "R0 R: R00 R: R98"}},
                            {"run 12:00:11.997", {.digits = "R0 R: R00 R: R00"}},
                            {"run 12:00:12.007", {.digits = "R0 R: R00 R: R00"}, {Cue::EndCue}},
                            {"run 12:00:13.507", {.look = "red", .digits = "R0 R: R00 R: R00"}},
                        }));
}

struct StartCase {
  const char* name;
  std::vector<Step> steps;
};

class CountdownStartValue : public ::testing::TestWithParam<StartCase> {};

TEST_P(CountdownStartValue, CountsAndEndsFromThatStart) {
  PanelHarness panel;
  RunScript(panel, GetParam().steps);
}

const Step kEndsAtOnce{"tick 12:00:07.447",
                       {.look = "red", .internalBox = "inter-r", .digits = "R0 R: R00 R: R00"},
                       {Cue::EndCue}};
const Step kStaysEnded{"run 12:00:08.447", {.digits = "R0 R: R00 R: R00"}};

INSTANTIATE_TEST_SUITE_P(
    Table, CountdownStartValue,
    ::testing::Values(
        StartCase{"Zero_EndsAtTheFirstCountingTick",
                  Then(PressedAt0437(0), {kEndsAtOnce, kStaysEnded})},
        // A fresh program last counted second 0: pressed in second 0, nothing is counted until
        // the wall clock's second changes.
        StartCase{"Zero_PressedInTheSecondLastCounted",
                  {{"start 0"},
                   {"tick 12:00:00.437"},
                   {"RACING", {}, {Cue::StartCue}},
                   {"tick 12:00:00.447", {.look = "red", .digits = "R0 R: R00 R: R55"}},
                   {"run 12:00:00.997", {.digits = "R0 R: R00 R: R00"}},
                   {"run 12:00:01.007", {.digits = "R0 R: R00 R: R00"}, {Cue::EndCue}}}},
        // The hum starts while 0:00 stands, a second before the alert.
        StartCase{"Four_LoopStartsAtZero",
                  Then(PressedAt0437(4),
                       {{"tick 12:00:07.447", {.digits = "R0 R: R04 R: R55"}},
                        {"run 12:00:10.007", {.digits = "R0 R: R01 R: R99"}},
                        {"run 12:00:10.017", {.digits = "R0 R: R00 R: R98"}, {Cue::SystemLoop}},
                        {"run 12:00:11.007", {.digits = "R0 R: R00 R: R00"}, {Cue::EndCue}}})},
        StartCase{"FiftyNine_RedAtTheFirstTick",
                  Then(PressedAt0437(59),
                       {{"tick 12:00:07.447", {.look = "red", .digits = "R0 R: R59 R: R55"}},
                        {"tick 12:00:07.457", {.digits = "R0 R: R58 R: R54"}}})},
        StartCase{
            "Sixty_RedAtTheSecondTick",
            Then(PressedAt0437(60),
                 {{"tick 12:00:07.447", {.look = "yellow", .digits = "Y1 Y: Y00 Y: Y55"}},
                  {"tick 12:00:07.457",
                   {.look = "red", .internalBox = "inter-r", .digits = "R0 R: R59 R: R54"}}})},
        // Only the ones digit of the minutes has a place on the panel.
        StartCase{"SixHundred_ShowsZeroMinutes",
                  Then(PressedAt0437(600),
                       {{"tick 12:00:07.447", {.look = "yellow", .digits = "Y0 Y: Y00 Y: Y55"}},
                        {"tick 12:00:07.457", {.digits = "Y9 Y: Y59 Y: Y54"}}})},
        StartCase{"NineNineNine_Shows639",
                  Then(PressedAt0437(999),
                       {{"tick 12:00:07.447", {.look = "yellow", .digits = "Y6 Y: Y39 Y: Y55"}},
                        {"tick 12:00:07.457", {.digits = "Y6 Y: Y38 Y: Y54"}}})},
        // A negative start ends at the first step and shows 0:00.00 like any ended countdown,
        // with or without a counted second.
        StartCase{"MinusFive_EndsAtOnceShowingZeros",
                  Then(PressedAt0437(-5), {kEndsAtOnce, kStaysEnded})},
        StartCase{"MinusNinetyNine_EndsAtOnceShowingZeros",
                  Then(PressedAt0437(-99), {kEndsAtOnce, kStaysEnded})},
        StartCase{"Lowest32BitValue_EndsAtOnceShowingZeros",
                  Then(PressedAt0437(-2147483648LL), {kEndsAtOnce, kStaysEnded})},
        StartCase{
            "MinusFive_PressedInTheSecondLastCounted",
            {{"start -5"},
             {"tick 12:00:00.437"},
             {"RACING", {}, {Cue::StartCue}},
             {"tick 12:00:00.447", {.look = "red", .digits = "R0 R: R00 R: R00"}, {Cue::EndCue}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The countdown counts changes of the wall clock's second, one at most per tick.
INSTANTIATE_TEST_SUITE_P(
    SecondCounting, CountdownStartValue,
    ::testing::Values(
        // Three seconds without a tick count one: the countdown runs two seconds behind.
        StartCase{"ThreeSecondStallCountsOne",
                  Then(PressedAt0437(300), {{"tick 12:00:07.447", {.digits = "Y5 Y: Y00 Y: Y55"}},
                                            {"tick 12:00:10.500", {.digits = "Y4 Y: Y59 Y: Y49"}},
                                            {"tick 12:00:10.510", {.digits = "Y4 Y: Y58 Y: Y48"}},
                                            {"run 12:00:11.020", {.digits = "Y4 Y: Y57 Y: Y97"}}})},
        // An hour forward with the same second value counts nothing.
        StartCase{"ClockJumpWithTheSameSecond",
                  Then(PressedAt0437(300), {{"tick 12:00:07.447", {.digits = "Y5 Y: Y00 Y: Y55"}},
                                            {"tick 13:00:07.500", {.digits = "Y4 Y: Y59 Y: Y49"}},
                                            {"tick 13:00:07.510", {.digits = "Y4 Y: Y59 Y: Y48"}},
                                            {"run 13:00:08.020", {.digits = "Y4 Y: Y58 Y: Y97"}}})},
        // A new countdown in the second the last one ended counts only at the next change.
        StartCase{"RestartInTheSecondLastCounted",
                  Then(PressedAt0437(0),
                       {kEndsAtOnce,
                        {"NORMAL", {.look = "yellow", .digits = "_ _ _ _ R00"}, {Cue::SystemLoop}},
                        {"start 300"},
                        {"RACING", {}, {Cue::StartCue}},
                        {"tick 12:00:07.600", {.digits = "Y5 Y: Y00 Y: Y39"}},
                        {"tick 12:00:07.610", {.digits = "Y5 Y: Y00 Y: Y38"}},
                        {"run 12:00:08.000", {.digits = "Y5 Y: Y00 Y: Y99"}},
                        {"run 12:00:08.010", {.digits = "Y4 Y: Y59 Y: Y98"}}})},
        // Ticks after the end leave the last counted second alone: a countdown started later
        // in another second counts its first second at once.
        StartCase{"RestartInAnotherSecondCountsAtOnce",
                  Then(PressedAt0437(0), {kEndsAtOnce,
                                          {"run 12:00:09.507", {.digits = "R0 R: R00 R: R00"}},
                                          {"NORMAL", {}, {Cue::SystemLoop}},
                                          {"start 300"},
                                          {"RACING", {}, {Cue::StartCue}},
                                          {"tick 12:00:09.517", {.digits = "Y5 Y: Y00 Y: Y48"}},
                                          {"tick 12:00:09.527", {.digits = "Y4 Y: Y59 Y: Y47"}}})},
        // A second countdown shows all three groups at its first tick, even where they hold
        // the values the first countdown last painted before its look was reset.
        StartCase{
            "SecondCountdownPaintsEveryGroup",
            Then(PressedAt0437(300), {{"tick 12:00:07.447", {.digits = "Y5 Y: Y00 Y: Y55"}},
                                      {"STOP", {.digits = "_ _ _ _ Y55"}, {Cue::Silence}},
                                      {"RACING", {}, {Cue::StartCue}},
                                      {"tick 12:00:07.757", {.digits = "Y5 Y: Y00 Y: Y24"}}})},
        // A start value changed mid-countdown moves the hum's point; the count goes on as it was.
        StartCase{"StartChangedMidCountdown",
                  Then(PressedAt0437(300),
                       {{"tick 12:00:07.447", {.digits = "Y5 Y: Y00 Y: Y55"}},
                        {"start 301"},
                        {"run 12:00:09.007", {.digits = "Y4 Y: Y58 Y: Y99"}},
                        {"run 12:00:09.017", {.digits = "Y4 Y: Y57 Y: Y98"}, {Cue::SystemLoop}},
                        {"run 12:00:10.017", {.digits = "Y4 Y: Y56 Y: Y98"}}})},
        // Raised past the point, the countdown never starts the hum itself.
        StartCase{
            "StartRaisedPastTheHumPoint",
            Then(PressedAt0437(300), {{"tick 12:00:07.447", {.digits = "Y5 Y: Y00 Y: Y55"}},
                                      {"start 310"},
                                      {"run 12:00:20.007", {.digits = "Y4 Y: Y47 Y: Y99"}}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorin
