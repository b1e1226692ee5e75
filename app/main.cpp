#include <QApplication>

#include "ApplicationTitle.h"
#include "ExitWithoutAudioTeardown.h"
#include "MainWindow.h"
#include "QtCuePlayer.h"
#include "SystemClock.h"
#include "TimeServiceSetter.h"
#include "TimerFdClockWatch.h"

int main(int argc, char** argv) {
  // The program takes no arguments: Qt is not shown the command line either.
  (void)argc;
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);

  tavorin::SystemClock clock;
  tavorin::QtCuePlayer player;
  tavorin::TimeServiceSetter timeSetter;
  tavorin::MainWindow form(clock, player, timeSetter);
  tavorin::TimerFdClockWatch clockWatch;
  form.WatchClockChanges(clockWatch);
  QApplication::setApplicationName(QString::fromUtf8(tavorin::kApplicationTitle));
  form.show();
  // Close has saved the settings before the loop ends; nothing is left to tear down.
  tavorin::ExitWithoutAudioTeardown(app.exec());
}
