// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The largest gap between ticks while the About box opens and closes, again and again, during a
// running countdown (a tick every 10 ms), against the largest gap in the second before. Run on
// the test desktop for a real window and real fonts:
//   tests/e2e/with_desktop.sh build/bench/about_tick_gap
// and on the birthday, when the box shows its note, with the date faked for this program alone:
//   tests/e2e/with_desktop.sh env FAKETIME='@2027-04-22 10:00:00' FAKETIME_DONT_FAKE_MONOTONIC=1
//     LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 build/bench/about_tick_gap
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "MainWindow.h"
#include "MainWindowPeer.h"
#include "PopupMenu.h"
#include "RecordingTimeSetter.h"
#include "TickTiming.h"

int main(int, char** argv) {
  using namespace std::chrono;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);

  tavorin::TimedWindow<tavorin::RecordingTimeSetter> timed;
  tavorin::MainWindow& form = timed.form;
  const tavorin::TickTimingClock& clock = timed.clock;
  timed.ShowCountingDown();

  constexpr int kOpenings = 20;
  constexpr int kOpenForMs = 300;
  constexpr int kClosedForMs = 200;
  std::vector<double> openMs;  // from choosing About to the box being on the screen
  tavorin::Moment firstOpen{}, lastClose{};
  std::function<void()> openOnce = [&] {
    const tavorin::Moment chosen = steady_clock::now();
    if (openMs.empty()) firstOpen = chosen;
    QTimer::singleShot(0, [&, chosen] {
      // The first event handled inside the box's own wait: the box is built and shown.
      openMs.push_back(duration<double, std::milli>(steady_clock::now() - chosen).count());
      QTimer::singleShot(kOpenForMs, [&] {
        form.findChild<QDialog*>(QStringLiteral("AboutBox"))
            ->findChild<QPushButton*>(QStringLiteral("okButton"))
            ->click();
      });
    });
    tavorin::PopupItemAt(tavorin::MainWindowPeer(form).PopupMenu(), tavorin::kAboutItem)->trigger();
    lastClose = steady_clock::now();
    if (static_cast<int>(openMs.size()) < kOpenings)
      QTimer::singleShot(kClosedForMs, openOnce);
    else
      QTimer::singleShot(200, &app, &QApplication::quit);
  };
  QTimer::singleShot(1000, openOnce);
  app.exec();

  std::sort(openMs.begin(), openMs.end());
  const tavorin::Moment start = clock.reads.front();
  std::printf(
      "About %s, %d openings during a countdown: opening took median %.1f ms, max %.1f ms; "
      "largest tick gap %.1f ms while opening and closing, %.1f ms in the second before (up to 0.1 "
      "s before the first); %zu "
      "ticks\n",
      form.Fields().IsBirthday ? "with the birthday note" : "without the note", kOpenings,
      openMs[openMs.size() / 2], openMs.back(),
      tavorin::LargestGapMs(clock.reads, firstOpen, lastClose),
      tavorin::LargestGapMs(clock.reads, start, firstOpen - milliseconds(100)), clock.reads.size());
  return 0;
}
