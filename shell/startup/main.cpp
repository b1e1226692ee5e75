// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <QApplication>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string>

#include "ProgramVersion.h"
#include "CommandLine.h"
#include "DisplayLoss.h"
#include "DisplayReach.h"
#include "MainWindow.h"
#include "PlatformChoice.h"
#include "ProgramIcon.h"
#include "PulseCuePlayer.h"
#include "QuitOnSignal.h"
#include "SilentAccessibilityService.h"
#include "SystemClock.h"
#include "TimeServiceSetter.h"
#include "TimeZoneFileWatch.h"
#include "TimerFdClockWatch.h"

int main(int argc, char** argv) {
  // Before any thread exists that might read the environment.
  tavorin::LetTheSystemZoneBeReadAgain();
  // --help, --version and usage errors are answered before any window system is touched.
  // A program may be started with no arguments at all, not even its own name.
  const std::span<const char* const> arguments =
      argc > 1 ? std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
               : std::span<const char* const>();
  const tavorin::CommandLineAnswer answer = tavorin::ReadCommandLine(arguments);
  if (answer.action == tavorin::CommandLineAnswer::Action::Print)
    return tavorin::PrintCommandLineAnswer(answer, stdout, stderr);

  tavorin::PrepareWindowSystem();
  tavorin::DisplayProbe display(tavorin::DisplayEnvironment::OfThisProcess());
  if (!display.UnreachableMessage().empty()) {
    std::fputs(display.UnreachableMessage().c_str(), stderr);
    return 1;
  }
  // The options are the program's own: Qt is not shown the command line. Nor the name it was
  // started by: Qt names the windows' instance on X11 after it, and the desktop entry matches
  // the window by that name (a link with another name would lose it).
  int qtArgc = 1;
  std::string programName(tavorin::kProgramName);
  char* qtArgv[] = {programName.data(), nullptr};
  // The panel sends the X server a few small rectangles at a time. Through shared memory each
  // repaint of a rectangle sent before waits for a round trip to the server; sent in the request
  // itself it costs the server a copy of a few kilobytes and no waiting.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(qtArgc, qtArgv);
  display.Release();
  // Every window of the program, the dialogs and boxes included, carries the program's icon.
  QApplication::setWindowIcon(tavorin::ProgramIcon());
  tavorin::EndAtOnceWhenTheDisplayIsLost();
  tavorin::NoticeWaylandPlacement();
  tavorin::QuitOnTerminationSignals(app);
  // Any accessibility service that answers at all does so within milliseconds.
  tavorin::TurnScreenReadersOffIfTheirServiceIsSilent(std::chrono::milliseconds(500));

  tavorin::SystemClock clock;
  tavorin::PulseCuePlayer player;
  tavorin::TimeServiceSetter timeSetter;
  tavorin::MainWindow form(clock, player, timeSetter);
  tavorin::TimerFdClockWatch clockWatch;
  form.WatchClockChanges(clockWatch);
  // A new time zone changes the local time as setting the clock does.
  tavorin::TimeZoneFileWatch zoneWatch;
  form.WatchClockChanges(zoneWatch);
  QApplication::setApplicationName(QString::fromUtf8(tavorin::kApplicationTitle));
  // On Wayland the window's app id: the desktop shows the entry's name and icon for it.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(tavorin::kDesktopEntryName));
  form.show();
  return app.exec();
}
