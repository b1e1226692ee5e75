// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WidthHold.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace tavorin {

// Lets gtest print limits as min..max on failure; it sits in namespace tavorin so that lookup by
// argument type finds it.
std::ostream& operator<<(std::ostream& out, const WidthLimits& limits) {
  return out << limits.min << ".." << limits.max;
}

namespace {

// Each step is a change asked for or a width the window took, and the limits it leaves.
struct Step {
  // Change calls WidthHold::Change with the step's width; Resized reports a width the window took.
  enum { Change, Resized } kind;
  int width;
  // Every Change step must give limits, since the loop dereferences them; for Resized, nullopt
  // means Resized must report no new limits.
  std::optional<WidthLimits> limits;
  // What Holding() must return after the step.
  bool holding;
};

// Widening from 288 to 380 first allows 288..380 and holds until the window reaches 380, which
// fixes 380..380; a resize to any other width, or a repeat of the held width, changes nothing.
TEST(WidthHold, AWidthAskedOfTheWindowSystemIsFixedOnceTheWindowHasIt) {
  const struct {
    const char* what;
    bool askWindowSystem;
    std::vector<Step> steps;
  } cases[] = {
      {"fixed at once where nothing is asked",
       false,
       {{Step::Change, 380, WidthLimits{380, 380}, false},
        {Step::Change, 288, WidthLimits{288, 288}, false}}},
      {"widened and narrowed",
       true,
       {{Step::Change, 380, WidthLimits{288, 380}, true},
        {Step::Resized, 288, std::nullopt, true},
        {Step::Resized, 380, WidthLimits{380, 380}, false},
        {Step::Resized, 380, std::nullopt, false},
        {Step::Change, 288, WidthLimits{288, 380}, true},
        {Step::Resized, 288, WidthLimits{288, 288}, false}}},
      {"the width it has already", true, {{Step::Change, 288, WidthLimits{288, 288}, false}}},
      {"ended before the wider width came",
       true,
       {{Step::Change, 380, WidthLimits{288, 380}, true},
        {Step::Change, 288, WidthLimits{288, 288}, true},
        {Step::Resized, 288, WidthLimits{288, 288}, false}}},
  };
  for (const auto& c : cases) {
    WidthHold hold;
    // Every case starts at 288, and only Resized steps move it, as the window system would.
    int current = 288;
    for (const Step& step : c.steps) {
      if (step.kind == Step::Change) {
        EXPECT_EQ(hold.Change(step.width, current, c.askWindowSystem), *step.limits) << c.what;
      } else {
        current = step.width;
        EXPECT_EQ(hold.Resized(step.width), step.limits) << c.what << " at " << step.width;
      }
      EXPECT_EQ(hold.Holding(), step.holding) << c.what << " after " << step.width;
    }
  }
}

}  // namespace
}  // namespace tavorin
