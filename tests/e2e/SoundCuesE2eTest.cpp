// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The real cue player against a real sound server: cues are played by play_cues (the player on
// its own, as the program uses it) while the server's null sink is recorded, and the recording is
// checked by what can be heard in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "HeardSounds.h"
#include "RunProcess.h"
#include "SoundRecorder.h"

namespace tavorin::e2e {
namespace {

using namespace std::chrono_literals;

// Longest run of samples that are all nearly zero, between the first and the last sound.
std::size_t LongestDropout(const std::vector<double>& samples) {
  std::size_t first = 0, last = samples.size();
  while (first < last && std::abs(samples[first]) < 0.003) ++first;
  while (last > first && std::abs(samples[last - 1]) < 0.003) --last;
  std::size_t longest = 0, run = 0;
  for (std::size_t i = first; i < last; ++i) {
    run = std::abs(samples[i]) < 0.0002 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The moments, in seconds of the steady clock, at which play_cues made its requests and exited,
// in order, as it printed them.
std::vector<double> RequestMoments(const std::string& out) {
  std::istringstream lines(out);
  std::vector<double> moments;
  std::string cue;
  long long ns = 0, took = 0;
  while (lines >> cue >> ns >> took) moments.push_back(static_cast<double>(ns) / 1e9);
  return moments;
}

// A recording and the moments of the requests (and the exit) that made it.
struct Played {
  std::vector<double> recording;
  std::vector<double> moments;
};

class SoundCues : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("PULSE_SERVER") || !std::getenv("TAVORIN_SOUND_MONITOR")) {
      GTEST_SKIP() << "no test sound server (tests/e2e/start_sound_server.sh sets one up)";
    }
  }

  // Plays `steps` (play_cues arguments) while recording. The steps are moved half a second
  // later, so that the player has found its output before the first request, as it has in the
  // program by the time anyone can press a button.
  Played Record(const std::vector<std::string>& steps) {
    SoundRecorder recorder(std::getenv("TAVORIN_SOUND_MONITOR"));
    EXPECT_TRUE(recorder.WaitForSamples(kWindow, 5s)) << "the sink's monitor records nothing";
    std::vector<std::string> argv = {TAVORIN_PLAY_CUES};
    for (const std::string& step : steps) {
      const std::size_t colon = step.find(':');
      argv.push_back(std::to_string(std::stoi(step.substr(0, colon)) + 500) + step.substr(colon));
    }
    const ProcessResult run = RunProcess(argv, {}, 30s);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(RequestMoments(run.out).size(), steps.size()) << run.out;
    // Hear what follows the last request too: stop only after another half second.
    recorder.WaitForSamples(recorder.SampleCount() + static_cast<std::size_t>(kRate / 2), 5s);
    return {recorder.Samples(), RequestMoments(run.out)};
  }
};

// A stretch of the recording, which lasts until request `until` was made (the exit for the last
// stretch), and `after` seconds more: a sound that ends by itself plays its length past the
// request that started it. The first stretch starts with the first request.
struct Expected {
  Heard heard;
  std::size_t until;
  double after = 0;
};

// Each stretch lasts what the requests' own moments make of it, within a quarter of a second;
// the silence at the end at least until the exit, and the quarter of a second of the half that
// is recorded after it.
void ExpectHeard(const Played& played, const std::vector<Expected>& expected) {
  const std::vector<Segment> heard = Segments(played.recording);
  ASSERT_EQ(heard.size(), expected.size()) << Describe(heard);
  double start = played.moments.at(0);
  for (std::size_t i = 0; i < heard.size(); ++i) {
    const double end = played.moments.at(expected[i].until) + expected[i].after;
    EXPECT_EQ(heard[i].heard, expected[i].heard) << Describe(heard);
    if (i + 1 < heard.size()) {
      EXPECT_NEAR(heard[i].seconds, end - start, 0.25)
          << "stretch " << i << ": " << Describe(heard);
    } else {
      EXPECT_GE(heard[i].seconds, end - start + 0.25) << Describe(heard);
    }
    start = end;
  }
}

TEST_F(SoundCues, EachCueCutsOffTheLastAndPlaysItsSound) {
  const struct {
    const char* name;
    std::vector<std::string> steps;
    std::vector<Expected> heard;
  } cases[] = {
      {"the start cue cuts the hum off and ends by itself",
       {"0:SystemLoop", "1500:StartCue", "5000:Exit"},
       {{Heard::Hum, 1}, {Heard::StartCue, 1, 2.53}, {Heard::Silence, 2}}},
      {"the alert cuts the hum off, then silence",
       {"0:SystemLoop", "1500:EndCue", "3500:Exit"},
       {{Heard::Hum, 1}, {Heard::Alert, 1, 1.0}, {Heard::Silence, 2}}},
      {"the start cue requested while it plays starts over",
       {"0:StartCue", "1000:StartCue", "5000:Exit"},
       {{Heard::StartCue, 1, 2.53}, {Heard::Silence, 2}}},
      {"the hum requested again goes on; Silence stops it",
       {"0:SystemLoop", "1000:SystemLoop", "2000:Silence", "3000:Exit"},
       {{Heard::Hum, 2}, {Heard::Silence, 3}}},
      {"Silence cuts a one-shot sound off",
       {"0:EndCue", "500:Silence", "1500:Exit"},
       {{Heard::Alert, 1}, {Heard::Silence, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectHeard(Record(c.steps), c.heard);
  }
}

TEST_F(SoundCues, ASoundStartedAgainAndAgainIsHeardEveryTime) {
  std::vector<std::string> steps;
  std::vector<Expected> heard;
  // Enough starts to expose a stream that gets less buffer each time it is started again.
  for (std::size_t i = 0; i < 12; ++i) {
    steps.push_back(std::to_string(700 * i) + ":EndCue");
    steps.push_back(std::to_string(700 * i + 400) + ":Silence");
    heard.push_back({Heard::Alert, 2 * i + 1});
    heard.push_back({Heard::Silence, 2 * i + 2});
  }
  steps.push_back("8700:Exit");  // the last silence runs on to it
  ExpectHeard(Record(steps), heard);
}

TEST_F(SoundCues, HumRepeatsWithoutAGap) {
  const Played played = Record({"0:SystemLoop", "6000:Exit"});
  const std::vector<Segment> heard = Segments(played.recording);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].heard, Heard::Hum) << Describe(heard);
  EXPECT_GE(heard[0].seconds, 2 * 2.24 + 0.5) << Describe(heard);  // well past two repeats
  // The hum never stays near zero for more than about half a millisecond; a lost piece does.
  EXPECT_LT(LongestDropout(played.recording), 100u);
}

TEST(SoundCuesWithoutServer, RequestsAreCarriedOutSilently) {
  const ProcessResult run = RunProcess({TAVORIN_PLAY_CUES, "0:SystemLoop", "10:StartCue",
                                        "20:EndCue", "30:Silence", "40:SystemLoop", "500:Exit"},
                                       {{"PULSE_SERVER", "unix:/nonexistent/tavorin/native"}}, 30s);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> made;
  for (std::string line; std::getline(lines, line);) made.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(made, (std::vector<std::string>{"SystemLoop", "StartCue", "EndCue", "Silence",
                                            "SystemLoop", "Exit"}));
}

}  // namespace
}  // namespace tavorin::e2e
