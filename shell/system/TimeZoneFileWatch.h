#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <functional>

#include "ClockChangeWatch.h"

namespace tavorin {

// Learns of a change of the computer's time zone while the program runs (the zone chosen anew,
// a laptop that travels): the file the zone comes from, /etc/localtime or the one TZ names, is
// replaced or rewritten. The zone is then read again, so that the next local time read shows the
// new zone, and a change of the local time is reported. The kernel tells of changes to the file
// and its folder; nothing is looked at while they stay as they are.
class TimeZoneFileWatch : public QObject, public ClockChangeWatch {
  Q_OBJECT

 public:
  TimeZoneFileWatch();

  void OnChange(std::function<void()> changed) override;

 private:
  void SomethingChanged();

  QString zoneFile_;
  QFileSystemWatcher watcher_;
  std::function<void()> changed_;
};

}  // namespace tavorin
