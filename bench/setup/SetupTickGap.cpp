// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The largest gap between ticks around a Setup OK that asks the system's time service to set the
// clock, during a running countdown (a tick every 10 ms). Run through bench/setup/tick_gap.sh,
// which plays the time service on a private bus and takes away the right to change the clock.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "IntegerSpinBox.h"
#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "PopupMenu.h"
#include "SetupDialog.h"
#include "SystemClock.h"
#include "TickTiming.h"
#include "TimeServiceSetter.h"

namespace {

using tavorin::Moment;

bool MayChangeTheClock() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("CapEff:", 0) == 0 || line.rfind("CapBnd:", 0) == 0)
      if (std::stoull(line.substr(line.find(':') + 1), nullptr, 16) & (1ull << 25)) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (MayChangeTheClock()) {
    std::fprintf(stderr, "refusing to run with CAP_SYS_TIME: use bench/setup/tick_gap.sh\n");
    return 2;
  }
  const char* label = argc > 1 ? argv[1] : "";
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  tavorin::TimedWindow<tavorin::TimeServiceSetter> timed;
  tavorin::MainWindow& form = timed.form;
  const tavorin::TickTimingClock& clock = timed.clock;
  timed.ShowCountingDown();

  constexpr int kRunInMs = 1000;
  constexpr int kWatchAfterOkMs = 4000;
  Moment opened{}, ok{}, okReturned{};
  QTimer::singleShot(kRunInMs, [&] {
    QTimer::singleShot(300, [&] {
      auto* dialog = form.findChild<tavorin::SetupDialog*>();
      auto* minuteBox = dialog->findChild<tavorin::IntegerSpinBox*>("minuteBox");
      minuteBox->SetValue((minuteBox->Value() + 30) % 60);
      ok = std::chrono::steady_clock::now();
      dialog->findChild<QPushButton*>("okButton")->click();
      okReturned = std::chrono::steady_clock::now();
    });
    opened = std::chrono::steady_clock::now();
    tavorin::PopupItemAt(tavorin::MainWindowPeer(form).PopupMenu(), tavorin::kSetupItem)->trigger();
    QTimer::singleShot(kWatchAfterOkMs, &app, &QApplication::quit);
  });
  app.exec();

  const Moment start = clock.reads.front();
  std::printf(
      "%-12s OK took %.2f ms; largest tick gap %.1f ms from OK to +%d s, %.1f ms before "
      "Setup; %zu ticks\n",
      label, std::chrono::duration<double, std::milli>(okReturned - ok).count(),
      tavorin::LargestGapMs(clock.reads, ok, ok + std::chrono::milliseconds(kWatchAfterOkMs)),
      kWatchAfterOkMs / 1000, tavorin::LargestGapMs(clock.reads, start, opened),
      clock.reads.size());
  return 0;
}
