#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "EventLoop.h"
#include "OffscreenApp.h"
#include "ScratchFolder.h"
#include "SystemClock.h"
#include "TimeZoneFileWatch.h"

namespace tavorin {
namespace {

// TZ names a zone file of the test's own while it lives; the zone is read afresh both ways.
class ZoneFileInTz {
 public:
  explicit ZoneFileInTz(const std::filesystem::path& file) {
    ::setenv("TZ", (":" + file.string()).c_str(), 1);
    ::tzset();
  }
  ~ZoneFileInTz() {
    ::unsetenv("TZ");
    ::tzset();
  }
  ZoneFileInTz(const ZoneFileInTz&) = delete;
  ZoneFileInTz& operator=(const ZoneFileInTz&) = delete;
};

// Points the link at a zone of the system's zone database the way choosing a zone does: a new
// link is renamed over the old one.
void PointZoneAt(const std::filesystem::path& link, const std::string& zone) {
  const std::filesystem::path fresh = link.string() + ".new";
  std::filesystem::create_symlink("/usr/share/zoneinfo/" + zone, fresh);
  std::filesystem::rename(fresh, link);
}

int MinuteOfDay(const LocalDateTime& t) {
  return t.hour * 60 + t.minute;
}

TEST(TimeZoneChange, ClockShowsTheNewZonesTimeOnceTheZoneFileIsReplaced) {
  OffscreenApp();
  ScratchFolder scratch;
  const std::filesystem::path zoneFile = scratch.Path() / "localtime";
  PointZoneAt(zoneFile, "Etc/GMT-5");  // five hours east of Greenwich
  ZoneFileInTz tz(zoneFile);
  SystemClock clock;
  TimeZoneFileWatch watch;
  int reported = 0;
  watch.OnChange([&] { ++reported; });
  const int east = MinuteOfDay(clock.Now());

  PointZoneAt(zoneFile, "Etc/GMT+3");  // three hours west of it
  for (int waited = 0; waited < 5000 && reported == 0; waited += 10) RunEventsFor(10);
  EXPECT_EQ(reported, 1);
  const int west = MinuteOfDay(clock.Now());
  // Eight hours apart; the minute may have turned between the two readings.
  const int apart = (east - west + 24 * 60) % (24 * 60);
  EXPECT_GE(apart, 8 * 60);
  EXPECT_LE(apart, 8 * 60 + 1);

  // Other files in the folder come and go without a new local time.
  WriteBytes(scratch.Path() / "unrelated", "x");
  std::filesystem::remove(scratch.Path() / "unrelated");
  RunEventsFor(200);
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace tavorin
