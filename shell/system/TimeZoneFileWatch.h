// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <functional>

#include "ClockChangeWatch.h"

namespace tavorin {

// Learns of a change of the computer's time zone while the program runs (the zone chosen anew,
// a laptop that travels): /etc/localtime is replaced or rewritten. The C library is then asked to
// read the zone again (tzset, which with TZ unset looks whether that file has changed), so that
// the next local time read shows the new zone, and a change of the local time is reported. The
// kernel tells of changes to the file and its folder; nothing is looked at while they stay as
// they are. With TZ set the process keeps the zone TZ names, and nothing is watched: the library
// reads a zone named by TZ again only when TZ itself changes, and the environment is not changed
// while other threads may read it.
class TimeZoneFileWatch : public QObject, public ClockChangeWatch {
  Q_OBJECT

 public:
  TimeZoneFileWatch();

  void OnChange(std::function<void()> changed) override;

 private:
  void SomethingChanged();

  QFileSystemWatcher watcher_;
  std::function<void()> changed_;
};

// TZ that names /etc/localtime itself (":/etc/localtime", a common way of sparing the library a
// look at the file on each conversion) is taken away, which leaves the zone as it is and lets a
// new zone be seen. Call first thing in main, while the process has only one thread.
void LetTheSystemZoneBeReadAgain();

}  // namespace tavorin
