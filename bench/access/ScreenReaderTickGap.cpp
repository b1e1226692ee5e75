// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The largest gap between ticks during a running countdown (a tick every 10 ms) while a screen
// reader comes and goes: first with no AT-SPI bus or screen reader at all, then while the bus and
// Orca start and read the program, while they run, when both are killed, and again for a second
// start and stop. Run on the test desktop:
//   tests/e2e/with_desktop.sh build/bench/screen_reader_tick_gap
#include <QAccessible>
#include <QApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "RecordingTimeSetter.h"
#include "ScreenReader.h"
#include "TickTiming.h"

namespace {

struct Phase {
  std::string what;
  tavorin::Moment from;
  tavorin::Moment to;
};

}  // namespace

int main(int, char** argv) {
  using namespace std::chrono;
  // As on a desktop with accessibility turned on: Qt joins each AT-SPI bus as it appears (Qt 6.4
  // otherwise decides once, when the first bus appears, and misses a screen reader started later).
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  tavorin::TimedWindow<tavorin::RecordingTimeSetter> timed;
  tavorin::MainWindow& form = timed.form;
  const tavorin::TickTimingClock& clock = timed.clock;
  tavorin::MainWindowPeer(form).Fields().CountdownStart = 599;
  timed.ShowCountingDown();

  // A thread of the same process that only sleeps 10 ms at a time: where its own gaps are as
  // large as the tick's, the whole process waited for a processor, and the GUI thread blocked
  // on nothing.
  std::vector<tavorin::Moment> wakes;
  std::atomic<bool> running = true;
  std::thread control([&] {
    while (running) {
      wakes.push_back(steady_clock::now());
      std::this_thread::sleep_for(milliseconds(10));
    }
  });

  // The screen reader is started and stopped off the GUI thread, which only ticks.
  std::vector<Phase> phases;
  bool activeAtEnd = false;
  std::thread driver([&] {
    auto phase = [&](const std::string& what, auto&& action) {
      const tavorin::Moment from = steady_clock::now();
      action();
      phases.push_back({what, from, steady_clock::now()});
    };
    auto wait = [](int ms) { std::this_thread::sleep_for(milliseconds(ms)); };
    std::optional<tavorin::e2e::ScreenReader> reader;
    phase("no AT-SPI bus, no screen reader (3 s)", [&] { wait(3000); });
    for (const char* round : {"first", "second"}) {
      phase(std::string(round) + " start: bus and Orca up until Orca says it is on",
            [&] { reader.emplace(), reader->WaitUntilOn(60000); });
      phase(std::string(round) + " run: Orca reading the program (5 s)", [&] { wait(5000); });
      phase(std::string(round) + " stop: Orca and the bus killed, and 3 s after",
            [&] { reader->Stop(), wait(3000); });
    }
    QMetaObject::invokeMethod(&app, [&] {
      activeAtEnd = QAccessible::isActive();
      app.quit();
    });
  });
  app.exec();
  driver.join();
  running = false;
  control.join();

  std::printf(
      "Largest tick gap during a countdown (ticks due every 10 ms), and the largest gap of a "
      "thread "
      "that sleeps 10 ms at a time:\n");
  for (const Phase& p : phases)
    std::printf("  tick %6.1f ms, sleeper %6.1f ms, over %5.1f s: %s\n",
                tavorin::LargestGapMs(clock.reads, p.from, p.to),
                tavorin::LargestGapMs(wakes, p.from, p.to), duration<double>(p.to - p.from).count(),
                p.what.c_str());
  std::printf("%zu ticks; Qt's accessibility %s at the end\n", clock.reads.size(),
              activeAtEnd ? "active" : "never active");
  return 0;
}
