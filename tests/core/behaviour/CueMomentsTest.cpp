// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "PanelHarness.h"

namespace tavorin {
namespace {

// Ticks until `done` holds (at most a minute of ticks), collecting the cues on the way.
void TickUntil(PanelHarness& panel, const std::function<bool(const PanelState&)>& done) {
  // Stops as soon as `done` holds; if the 6000-tick cap runs out first, the check after the loop
  // reports it.
  for (int i = 0; i < 6000 && !done(panel.core.State()); ++i) panel.Tick();
  EXPECT_TRUE(done(panel.core.State())) << "never happened";
}

// Each switch setting replays the same moments in order on a fresh panel, and each moment must
// request exactly the cues listed for that setting.
TEST(CueMoments, EachMomentRequestsWhatBothSwitchesAllow) {
  struct Switches {
    bool system, alert;
  };
  // The index of a setting here selects the matching entry of every moment's cues array.
  constexpr std::array<Switches, 4> kSwitches = {
      {{true, true}, {true, false}, {false, true}, {false, false}}};
  struct Moment {
    const char* name;
    std::function<void(PanelHarness&)> act;
    std::array<std::vector<Cue>, 4> cues;  // per entry of kSwitches
  };
  using enum Cue;
  // Moments depend on the state the earlier ones left. An empty cues array means the moment
  // requests no cue under any setting.
  const Moment moments[] = {
      {"NORMAL pressed",
       [](PanelHarness& p) { p.Press(Button::Normal); },
       {{{SystemLoop}, {SystemLoop}, {Silence}, {Silence}}}},
      {"STOP pressed",
       [](PanelHarness& p) { p.Press(Button::Stop); },
       {{{Silence}, {Silence}, {Silence}, {Silence}}}},
      {"SLOW pressed", [](PanelHarness& p) { p.Press(Button::Slow); }, {}},
      {"RACING pressed and accepted",
       [](PanelHarness& p) {
         // Set before the press so the countdown starts from 5. That is short enough for the later
         // waits to reach the fourth-second point and zero within their tick caps.
         p.fields.CountdownStart = 5;
         p.Press(Button::Racing);
       },
       {{{StartCue}, {StartCue}, {Silence}, {Silence}}}},
      // The fourth-second point passes whatever the switch says.
      {"four seconds counted",
       [](PanelHarness& p) { TickUntil(p, [](const PanelState& s) { return s.LoopStarted; }); },
       {{{SystemLoop}, {SystemLoop}, {}, {}}}},
      {"zero passed",
       [](PanelHarness& p) { TickUntil(p, [](const PanelState& s) { return s.CountdownDone; }); },
       {{{EndCue}, {}, {EndCue}, {}}}},
      {"RACING pressed after the end", [](PanelHarness& p) { p.Press(Button::Racing); }, {}},
      {"ticks after the end",
       [](PanelHarness& p) {
         // After the end, 300 more ticks must still request nothing.
         for (int i = 0; i < 300; ++i) p.Tick();
       },
       {}},
  };

  // A new harness per setting, so no cue or state carries over between settings.
  for (std::size_t s = 0; s < kSwitches.size(); ++s) {
    PanelHarness panel;
    panel.fields.SystemSoundOn = kSwitches[s].system;
    panel.fields.AlertSoundOn = kSwitches[s].alert;
    panel.TickAt(At("10:15:30.437"));
    for (const Moment& m : moments) {
      SCOPED_TRACE(::testing::Message() << m.name << ", system sound " << kSwitches[s].system
                                        << ", alert sound " << kSwitches[s].alert);
      m.act(panel);
      // TakeCues drains the queue, so each moment is compared only with its own cues, in order.
      EXPECT_EQ(panel.TakeCues(), m.cues[s]);
    }
  }
}

}  // namespace
}  // namespace tavorin
