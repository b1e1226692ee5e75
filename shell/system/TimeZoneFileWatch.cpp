#include "TimeZoneFileWatch.h"

#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <string>

namespace tavorin {

namespace {

// The file the C library reads the local zone from: the one TZ names, or /etc/localtime when TZ
// is not set. Empty when TZ holds a rule rather than a zone's name.
QString ZoneFile() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return QStringLiteral("/etc/localtime");
  std::string name = tz[0] == ':' ? tz + 1 : tz;
  if (name.empty()) return {};
  if (name[0] != '/') {
    const char* folder = std::getenv("TZDIR");
    name = std::string(folder != nullptr ? folder : "/usr/share/zoneinfo") + "/" + name;
  }
  return QString::fromStdString(name);
}

// The offset from UTC and the zone's abbreviation now: what a new zone changes.
std::string LocalOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_gmtoff) + (local.tm_zone != nullptr ? local.tm_zone : "");
}

// The C library reads the zone file again only when TZ differs from what it saw last (with TZ
// unset it looks whether /etc/localtime has changed): TZ is switched away and back for it.
void ReadZoneAgain() {
  if (const char* tz = std::getenv("TZ")) {
    const std::string kept = tz;
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::setenv("TZ", kept.c_str(), 1);
  }
  ::tzset();
}

}  // namespace

TimeZoneFileWatch::TimeZoneFileWatch() : zoneFile_(ZoneFile()) {
  if (zoneFile_.isEmpty()) return;
  // The folder tells of the file being replaced, as choosing a zone does; the file of it being
  // rewritten in place.
  watcher_.addPath(QFileInfo(zoneFile_).absolutePath());
  if (QFileInfo::exists(zoneFile_)) watcher_.addPath(zoneFile_);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          &TimeZoneFileWatch::SomethingChanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TimeZoneFileWatch::SomethingChanged);
}

void TimeZoneFileWatch::OnChange(std::function<void()> changed) {
  changed_ = std::move(changed);
}

void TimeZoneFileWatch::SomethingChanged() {
  // A replaced file is no longer watched, and a link now leads elsewhere: watch it afresh.
  watcher_.removePath(zoneFile_);
  if (QFileInfo::exists(zoneFile_)) watcher_.addPath(zoneFile_);
  const std::string before = LocalOffset();
  ReadZoneAgain();
  // Other files come and go in the same folder: only a new local time is news.
  if (LocalOffset() != before && changed_) changed_();
}

}  // namespace tavorin
