// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// A countdown of the real program as it is heard: the hum from start-up, the start cue, the hum
// again four seconds in, the alert at zero, then silence; recorded from the test sound server's
// sink (PulseAudio on the test desktop; PipeWire under tests/e2e/with_pipewire.sh).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Desktop.h"
#include "GadgetProcess.h"
#include "HeardSounds.h"
#include "Painter.h"
#include "PanelOnScreen.h"
#include "PanelReading.h"
#include "ScratchFolder.h"
#include "SoundRecorder.h"
#include "WaitUntil.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

PanelReading OnScreen(Desktop& desktop, const ClientGeometry& where) {
  return ReadPanel(CanvasFromGrab(desktop.Grab(where.x, where.y, kPanelWidth, kPanelHeight)));
}

TEST(SoundCountdown, EachCueOfACountdownIsHeardInTurn) {
  Desktop desktop;
  if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
  const char* monitor = std::getenv("TAVORIN_SOUND_MONITOR");
  if (!std::getenv("PULSE_SERVER") || !monitor) GTEST_SKIP() << "no test sound server";
  TempFolder config;
  WriteBytes(config.Path() + "/win.ini", "[tavorin]\nSX=10\nSY=10\nSND1=1\nSND2=1\nCOUNTDOWN=6\n");
  GadgetProcess gadget(config.Path());
  const auto window = desktop.FindClientOf(gadget.Pid(), 20000);
  ASSERT_TRUE(window) << "the program's window never appeared";
  const ClientGeometry client = desktop.Geometry(*window);
  ASSERT_TRUE(WaitUntil([&] { return OnScreen(desktop, client).bar == "NORMAL"; }, 10000, 50));

  SoundRecorder recorder(monitor);
  ASSERT_TRUE(recorder.WaitForSamples(kWindow, 5s)) << "the sink's monitor records nothing";
  // A second of the start-up hum, then RACING (pressed again if the first click came before the
  // window took input).
  recorder.WaitForSamples(static_cast<std::size_t>(kRate), 5s);
  bool racing = false;
  for (int attempt = 0; attempt < 3 && !racing; ++attempt) {
    desktop.Click(client.x + 193, client.y + 118, 1);
    racing = WaitUntil([&] { return OnScreen(desktop, client).bar == "RACING"; }, 2000, 20);
  }
  ASSERT_TRUE(racing) << "the countdown did not start";
  ASSERT_TRUE(
      WaitUntil([&] { return OnScreen(desktop, client).digits == "R0 R: R00 R: R00"; }, 30000, 20))
      << "the countdown never ended";
  // The alert lasts a second from zero; one more of silence after it.
  recorder.WaitForSamples(recorder.SampleCount() + static_cast<std::size_t>(kRate * 2), 10s);
  const std::vector<Segment> heard = Segments(recorder.Samples());

  // The start cue cuts the start-up hum off; the hum starts again four seconds into the
  // countdown, whether or not a silence is heard between the end of the start cue and it; the
  // alert cuts it at zero and is followed by silence.
  std::vector<Heard> sounds;
  for (const Segment& s : heard)
    if (s.heard != Heard::Silence) sounds.push_back(s.heard);
  ASSERT_EQ(sounds, (std::vector<Heard>{Heard::Hum, Heard::StartCue, Heard::Hum, Heard::Alert}))
      << Describe(heard);
  const auto length = [&](Heard which, int nth) {
    for (const Segment& s : heard)
      if (s.heard == which && nth-- == 0) return s.seconds;
    return 0.0;
  };
  EXPECT_GT(length(Heard::StartCue, 0), 1.5) << Describe(heard);
  EXPECT_GT(length(Heard::Hum, 1), 1.5) << Describe(heard);
  EXPECT_NEAR(length(Heard::Alert, 0), 1.0, 0.25) << Describe(heard);
  EXPECT_EQ(heard.back().heard, Heard::Silence) << Describe(heard);
}

}  // namespace
}  // namespace tavorin::e2e
