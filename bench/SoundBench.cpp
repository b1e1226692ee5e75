// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// What a cue request costs the thread that makes it (the tick's thread), and how long a request
// takes to be heard at the sound server's sink.
//
//   tavorin_bench --benchmark_filter=Cue                     with the sound server of the tests
//   PULSE_SERVER=unix:/nonexistent tavorin_bench --benchmark_filter=CueRequest   with none

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "PulseCuePlayer.h"
#include "SoundRecorder.h"

namespace tavorin {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string ServerLabel() {
  const char* server = std::getenv("PULSE_SERVER");
  return std::string("PULSE_SERVER=") + (server ? server : "(unset)");
}

// One request at a time, as the tick makes them: a pause between requests lets the playback
// thread take each one, so every request is measured handing its cue over rather than merging
// with a request still waiting.
void BM_CueRequest(benchmark::State& state) {
  PulseCuePlayer player;
  const Cue cues[] = {Cue::SystemLoop, Cue::StartCue, Cue::EndCue, Cue::Silence};
  std::size_t next = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    player.Play(cues[next++ % 4]);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    std::this_thread::sleep_for(20ms);
  }
  state.SetLabel(ServerLabel());
}
BENCHMARK(BM_CueRequest)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

// From the request to the first loud sample of the alert in the recording of the sink's monitor.
// Includes the recorder's own delay (parec asks for 20 ms) and the alert's 8 ms fade-in.
void BM_CueLatencyToSink(benchmark::State& state) {
  const char* monitor = std::getenv("TAVORIN_SOUND_MONITOR");
  if (!monitor) {
    state.SkipWithError("no test sound server (tests/e2e/start_sound_server.sh)");
    return;
  }
  PulseCuePlayer player;
  e2e::SoundRecorder recorder(monitor);
  if (!recorder.WaitForSamples(4410, 5s)) {
    state.SkipWithError("the sink's monitor records nothing");
    return;
  }
  for (auto _ : state) {
    player.Play(Cue::Silence);
    std::this_thread::sleep_for(300ms);  // let the last alert die away in the recording too
    const std::size_t from = recorder.SampleCount();
    const Clock::time_point requested = Clock::now();
    player.Play(Cue::EndCue);
    const auto heard = recorder.WaitForLevel(from, 0.1, 3s);
    if (!heard) {
      state.SkipWithError("the alert was not heard");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(*heard - requested).count());
  }
}
BENCHMARK(BM_CueLatencyToSink)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavorin
