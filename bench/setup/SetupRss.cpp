// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The main window's resident memory while its Setup dialog is opened from the popup menu and
// closed (Cancel) again and again, with the heap in use beside it: a leak grows both for ever,
// memory that the allocator or a cache keeps levels off. The window plays its cues as the program
// does (closing Setup asks for the hum or silence). After the last cycle the window stays open,
// idle, for a while (60 s unless given), and the figures are taken again: what Qt's caches let go
// of on their own timers by then was never lost. On the test desktop, for a real window, real
// fonts and a sound server:
//   tests/e2e/with_desktop.sh build/bench/setup_rss [cycles, default 500] [idle seconds]
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "MainWindow.h"
#include "PopupMenu.h"
#include "ProgramIcon.h"
#include "PulseCuePlayer.h"
#include "RecordingTimeSetter.h"
#include "SystemClock.h"

namespace {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void Report(int cycles) {
  const struct mallinfo2 heap = mallinfo2();
  std::printf("%6d %10ld %12zu\n", cycles, ResidentKb(), heap.uordblks / 1024);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 500;
  const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 60;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setWindowIcon(tavorin::ProgramIcon());
  tavorin::SystemClock clock;
  tavorin::PulseCuePlayer sound;
  tavorin::RecordingTimeSetter timeSetter;
  tavorin::MainWindow form(clock, sound, timeSetter);
  form.show();

  std::printf("%6s %10s %12s\n", "cycles", "rss_kb", "heap_used_kb");
  int done = 0;
  std::function<void()> cancelOnceShown = [&] {
    auto* dialog = form.findChild<QDialog*>(QStringLiteral("Setupbox"));
    if (!dialog->windowHandle()->isExposed()) return QTimer::singleShot(5, cancelOnceShown);
    dialog->repaint();
    dialog->reject();
  };
  std::function<void()> openOnce = [&] {
    // The menu key opens the popup menu, whose Setup item is chosen once it shows.
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QApplication::sendEvent(&form, &menuKey);
    QTimer::singleShot(0, [&] {
      // Inside the dialog's own wait: once its window is on the screen it is drawn, as a user
      // sees it (the style keeps what it draws), and cancelled.
      QTimer::singleShot(0, cancelOnceShown);
      QMenu* menu = form.findChild<QMenu*>();
      menu->hide();
      tavorin::PopupItemAt(*menu, tavorin::kSetupItem)->trigger();
      ++done;
      if (done == 1 || done % 50 == 0) Report(done);
      if (done < cycles) {
        QTimer::singleShot(10, openOnce);
        return;
      }
      QTimer::singleShot(idleSeconds * 1000, [&] {
        std::printf("after %d s idle:\n", idleSeconds);
        Report(done);
        app.quit();
      });
    });
  };
  QTimer::singleShot(500, [&] {
    Report(0);
    openOnce();
  });
  app.exec();
}
