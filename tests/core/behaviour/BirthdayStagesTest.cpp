// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImageIndex.h"
#include "PanelCorePeer.h"
#include "PanelHarness.h"

namespace tavorin {
namespace {

std::vector<std::string> Start() {
  return {"birthday began"};
}
std::vector<std::string> End() {
  return {"birthday ended"};
}

// Which birthday frame the picture shows, read from its pixels: "moon01", "moon02", "moon03",
// or "none" while it still has its start-up green.
std::string ShownFrame(const Canvas& picture) {
  for (const auto& [index, name] :
       {std::pair{img::moon01, "moon01"}, std::pair{img::moon02, "moon02"},
        std::pair{img::moon03, "moon03"}}) {
    Canvas panel(kPanelWidth, kPanelHeight, clBlack);
    Canvas frame(kPictureWidth, kPictureHeight, clGreen);
    Painter(ImageSet::Panel(), panel, frame).DrawImage(frame, 0, 0, index);
    bool same = true;
    for (int y = 0; y < kPictureHeight && same; ++y)
      for (int x = 0; x < kPictureWidth && same; ++x)
        same = frame.Pixel(x, y) == picture.Pixel(x, y);
    if (same) return name;
  }
  return "none";
}

// One step of a birthday session: an action, the window-look calls it makes, in order, and the
// frame the picture shows afterwards ("" when not checked). Actions: a date and time for one
// tick then; "next" for one tick 10 ms after the last; "SLOW" for a press on that face.
struct BirthdayStep {
  std::string action;
  std::vector<std::string> calls;
  std::string frame;
};

struct BirthdayCase {
  const char* what;
  std::vector<BirthdayStep> steps;
};

TEST(BirthdayStages, StartEndAndAnimationFollowTheDateOfEachTick) {
  const BirthdayCase cases[] = {
      {"started on April 22: the first tick widens, moon01 at the third",
       {{"2027-04-22 10:00:00.000", Start(), "none"},
        {"next", {}, "none"},
        {"next", {}, "moon01"},
        {"next", {}, "moon01"},
        {"next", {}, "moon01"},
        {"next", {}, "moon02"},
        {"next", {}, "moon02"},
        {"next", {}, "moon02"},
        {"next", {}, "moon03"},
        {"next", {}, "moon03"},
        {"next", {}, "moon03"},
        {"next", {}, "moon02"},
        {"next", {}, "moon02"},
        {"next", {}, "moon02"},
        {"next", {}, "moon01"}}},
      {"through midnight 21 to 22 and 22 to 23: one start, one end, each at the first tick",
       {{"2027-04-21 23:59:59.990", {}, "none"},
        {"next", Start(), "none"},
        {"next", {}, ""},
        {"2027-04-22 23:59:59.990", {}, ""},
        {"next", End(), ""},
        {"next", {}, ""}}},
      {"April 22 to March 22 ends it: the month differs",
       {{"2027-04-22 10:00:00.000", Start(), ""}, {"2027-03-22 10:00:00.000", End(), ""}}},
      {"April 22 of one year to April 22 of another changes nothing",
       {{"2027-04-22 10:00:00.000", Start(), ""}, {"2031-04-22 10:00:00.000", {}, ""}}},
      {"the clock set to April 22 and back behaves as midnight does",
       {{"2027-06-01 10:00:00.000", {}, ""},
        {"2027-04-22 08:00:00.000", Start(), ""},
        {"2027-06-01 10:00:00.010", End(), ""}}},
      {"the animation runs in SLOW, whose panel is otherwise frozen",
       {{"SLOW", {}, ""},
        {"2027-04-22 10:00:00.000", Start(), "none"},
        {"next", {}, "none"},
        {"next", {}, "moon01"},
        {"next", {}, "moon01"},
        {"next", {}, "moon01"},
        {"next", {}, "moon02"}}},
      {"a second birthday in the same run continues the frame sequence",
       {{"2027-04-22 10:00:00.000", Start(), "none"},
        {"next", {}, ""},
        {"next", {}, "moon01"},
        {"next", {}, ""},
        {"2027-04-23 10:00:00.000", End(), "moon01"},
        {"2028-04-22 10:00:00.000", Start(), "moon01"},
        {"next", {}, "moon02"}}},
  };
  for (const BirthdayCase& c : cases) {
    PanelHarness panel;
    panel.fields.HangulMode = true;
    for (const BirthdayStep& step : c.steps) {
      if (step.action == "next")
        panel.Tick();
      else if (step.action == "SLOW")
        panel.Press(Button::Slow);
      else
        panel.TickAt(At(step.action));
      EXPECT_EQ(panel.windowLook.TakeCalls(), step.calls) << c.what << ", at " << step.action;
      if (!step.frame.empty()) {
        EXPECT_EQ(ShownFrame(panel.pictureCanvas), step.frame) << c.what << ", at " << step.action;
      }
    }
  }
}

TEST(BirthdayStages, PanelIsLeftAloneBySlowBirthdayTicks) {
  PanelHarness panel;
  panel.TickAt(At("2027-04-22 10:00:00.000"));
  panel.Press(Button::Slow);
  panel.panelCanvas.ClearDamage();
  for (int i = 0; i < 12; ++i) panel.Tick();
  EXPECT_TRUE(panel.panelCanvas.Damage().empty()) << "only the picture changes in SLOW";
  EXPECT_TRUE(panel.windowLook.birthdayShown);
  EXPECT_TRUE(panel.fields.IsBirthday);
}

// AnimTick is 16 bits: after 65535 it wraps to 0, a multiple of 3, so the frame is drawn on two
// ticks in a row there.
TEST(BirthdayStages, AnimTickWrapsAt65536) {
  PanelHarness panel;
  panel.Press(Button::Slow);  // nothing but the birthday stages runs on these ticks
  panel.TickAt(At("2027-04-22 10:00:00.000"));
  std::vector<int> drawnAt;
  for (int tick = 2; tick <= 65540; ++tick) {
    panel.pictureCanvas.ClearDamage();
    panel.Tick();
    if (tick >= 65532 && !panel.pictureCanvas.Damage().empty()) drawnAt.push_back(tick);
  }
  EXPECT_EQ(drawnAt, (std::vector<int>{65532, 65535, 65536, 65539}));
  EXPECT_EQ(PanelCorePeer(panel.core).Birthday().AnimTick, 65540 - 65536);
}

}  // namespace
}  // namespace tavorin
