// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Cost of one core tick, and proof that no tick touches the heap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "AllocationCounter.h"
#include "PanelRig.h"

namespace tavorin {
namespace {

// Placed where the panel view presses its buttons.
constexpr int kButtonY = 118, kNormalX = 148, kRacingX = 193;

struct Panel : PanelRig {
  Panel() {
    cues.played.reserve(16);
    fields.SystemSoundOn = fields.AlertSoundOn = true;
  }
};

LocalDateTime At(std::uint16_t second, std::uint16_t msec) {
  return {2026, 12, 17, 10, 15, second, msec};
}

// A zero count proves something only if the counter sees allocations at all.
bool CounterSeesAllocations() {
  const auto before = AllocationCount();
  std::vector<int> probe(64);
  benchmark::DoNotOptimize(probe.data());
  return AllocationCount() > before;
}

// Fails the benchmark when the timed ticks allocated.
void RequireNoAllocation(benchmark::State& state, std::uint64_t allocated) {
  state.counters["allocations"] = static_cast<double>(allocated);
  if (!CounterSeesAllocations()) state.SkipWithError("the allocation counter counts nothing");
  if (allocated != 0) state.SkipWithError("a tick allocated on the heap");
}

// A clock tick in the lit half of a second whose digits and colon are already on the panel.
void BM_ClockTickNothingToPaint(benchmark::State& state) {
  Panel p;
  p.core.Tick(At(30, 0));
  const auto before = AllocationCount();
  std::uint16_t msec = 0;
  for (auto _ : state) {
    msec = msec >= 500 ? 0 : static_cast<std::uint16_t>(msec + 10);
    p.core.Tick(At(30, msec));
    p.panelCanvas.ClearDamage();
  }
  RequireNoAllocation(state, AllocationCount() - before);
  if (p.panelCanvas.Damage().size() != 0) state.SkipWithError("the tick painted");
}
BENCHMARK(BM_ClockTickNothingToPaint);

// A running countdown 10 ms apart: the hundredths every tick, the seconds once a second.
void BM_CountdownTick(benchmark::State& state) {
  Panel p;
  p.fields.CountdownStart = 1'000'000;  // never ends while the benchmark runs
  p.core.Press(kRacingX, kButtonY);
  const auto before = AllocationCount();
  int ms = 0;
  for (auto _ : state) {
    ms = (ms + 10) % 60'000;
    p.core.Tick(
        At(static_cast<std::uint16_t>(ms / 1000), static_cast<std::uint16_t>(ms % 1000)));
    p.panelCanvas.ClearDamage();
  }
  RequireNoAllocation(state, AllocationCount() - before);
}
BENCHMARK(BM_CountdownTick);

// The tick that paints the red last-minute look. Every iteration starts a fresh countdown of
// 59 seconds (untimed) and times only its first tick.
void BM_EnterLastMinuteTick(benchmark::State& state) {
  Panel p;
  p.fields.CountdownStart = 59;
  std::uint64_t allocated = 0;
  for (auto _ : state) {
    p.core.Press(kNormalX, kButtonY);
    p.core.Press(kRacingX, kButtonY);
    p.cues.played.clear();
    const auto before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    p.core.Tick(At(30, 250));
    const auto end = std::chrono::steady_clock::now();
    allocated += AllocationCount() - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (!p.core.State().AlertLook) state.SkipWithError("the tick did not enter the last minute");
  }
  RequireNoAllocation(state, allocated);
}
BENCHMARK(BM_EnterLastMinuteTick)->UseManualTime();

}  // namespace
}  // namespace tavorin
