// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "TimeZoneFileWatch.h"

#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace tavorin {

namespace {

// Where the C library reads the local zone from when TZ is not set.
const QString kSystemZoneFile = QStringLiteral("/etc/localtime");

// The offset from UTC and the zone's abbreviation now: what a new zone changes.
std::string LocalOffset() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_gmtoff) + (local.tm_zone != nullptr ? local.tm_zone : "");
}

}  // namespace

TimeZoneFileWatch::TimeZoneFileWatch() {
  if (std::getenv("TZ") != nullptr) return;
  // The folder tells of the file being replaced, as choosing a zone does; the file of it being
  // rewritten in place.
  watcher_.addPath(QFileInfo(kSystemZoneFile).absolutePath());
  if (QFileInfo::exists(kSystemZoneFile)) watcher_.addPath(kSystemZoneFile);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
          &TimeZoneFileWatch::SomethingChanged);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TimeZoneFileWatch::SomethingChanged);
}

void TimeZoneFileWatch::OnChange(std::function<void()> changed) {
  changed_ = std::move(changed);
}

void TimeZoneFileWatch::SomethingChanged() {
  // A replaced file is no longer watched, and a link now leads elsewhere: watch it afresh.
  watcher_.removePath(kSystemZoneFile);
  if (QFileInfo::exists(kSystemZoneFile)) watcher_.addPath(kSystemZoneFile);
  const std::string before = LocalOffset();
  // Under the library's own lock, as every local-time conversion on other threads.
  ::tzset();
  // Other files come and go in the same folder: only a new local time is news.
  if (LocalOffset() != before && changed_) changed_();
}

void LetTheSystemZoneBeReadAgain() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) return;
  const std::string_view named = tz[0] == ':' ? tz + 1 : tz;
  if (named == kSystemZoneFile.toStdString()) ::unsetenv("TZ");
}

}  // namespace tavorin
