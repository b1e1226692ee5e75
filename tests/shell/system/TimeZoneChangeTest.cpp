// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "EventLoop.h"
#include "ScratchFolder.h"
#include "SystemClock.h"
#include "TimeZoneFileWatch.h"

namespace tavorin {
namespace {

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return written;
}

// Makes `etc` this process's /etc in a mount namespace of its own, so that the system's zone can
// be chosen anew without touching the machine's. Without root, a user namespace grants the
// mount. Needs a process with a single thread.
bool EnterScratchEtc(const std::filesystem::path& etc) {
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  if (uid != 0 && !(WriteProcFile("/proc/self/setgroups", "deny") &&
                    WriteProcFile("/proc/self/uid_map",
                                  std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
                    WriteProcFile("/proc/self/gid_map",
                                  std::to_string(gid) + " " + std::to_string(gid) + " 1")))
    return false;
  return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount(etc.c_str(), "/etc", nullptr, MS_BIND, nullptr) == 0;
}

bool ScratchEtcPossible(const std::filesystem::path& etc) {
  const pid_t child = fork();
  if (child == 0) _exit(EnterScratchEtc(etc) ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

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

// Inside the scratch /etc: the program's clock, its zone watch, and a zone chosen anew. Ends the
// process, with status 0 when the clock followed the new zone and only that was reported.
[[noreturn]] void ChooseAZoneWhileWatching(const ScratchFolder& scratch) {
  const std::filesystem::path etc = scratch.Path() / "etc";
  const auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::filesystem::remove_all(scratch.Path());
    _exit(1);
  };
  if (!EnterScratchEtc(etc)) fail("no private /etc");
  ::unsetenv("TZ");
  ::tzset();
  int argc = 1;
  char name[] = "system_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  SystemClock clock;
  TimeZoneFileWatch watch;
  int reported = 0;
  watch.OnChange([&] { ++reported; });
  const int east = MinuteOfDay(clock.Now());

  PointZoneAt("/etc/localtime", "Etc/GMT+3");  // three hours west of Greenwich
  for (int waited = 0; waited < 5000 && reported == 0; waited += 10) RunEventsFor(10);
  if (reported != 1) fail("the new zone was not reported once");
  const int west = MinuteOfDay(clock.Now());
  // Eight hours apart; the minute may have turned between the two readings.
  const int apart = (east - west + 24 * 60) % (24 * 60);
  if (apart < 8 * 60 || apart > 8 * 60 + 1) fail("the clock does not show the new zone");
  if (std::getenv("TZ") != nullptr) fail("TZ was set");

  // Other files in the folder come and go without a new local time.
  WriteBytes("/etc/unrelated", "x");
  std::filesystem::remove("/etc/unrelated");
  RunEventsFor(200);
  if (reported != 1) fail("an unrelated file was reported as a new zone");
  std::filesystem::remove_all(scratch.Path());
  _exit(0);
}

TEST(TimeZoneChange, ClockShowsTheNewZonesTimeOnceTheSystemZoneIsReplaced) {
  ScratchFolder scratch;
  std::filesystem::create_directory(scratch.Path() / "etc");
  PointZoneAt(scratch.Path() / "etc" / "localtime", "Etc/GMT-5");  // five hours east of it
  if (!ScratchEtcPossible(scratch.Path() / "etc"))
    GTEST_SKIP() << "no mount namespace for a private /etc";
  // The namespace needs a process of a single thread: a fresh run of this test binary.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ChooseAZoneWhileWatching(scratch), ::testing::ExitedWithCode(0), "");
}

TEST(TimeZoneChange, TzNamingTheSystemZoneIsTakenAwayAndAnyOtherKept) {
  const struct {
    const char* tz;
    const char* left;
  } cases[] = {
      {":/etc/localtime", nullptr},
      {"/etc/localtime", nullptr},
      {":Europe/Berlin", ":Europe/Berlin"},
      {"/etc/localtime.old", "/etc/localtime.old"},
      {"", ""},
  };
  for (const auto& c : cases) {
    ::setenv("TZ", c.tz, 1);
    LetTheSystemZoneBeReadAgain();
    const char* left = std::getenv("TZ");
    EXPECT_EQ(left == nullptr, c.left == nullptr) << c.tz;
    if (left != nullptr && c.left != nullptr) {
      EXPECT_STREQ(left, c.left);
    }
  }
  ::unsetenv("TZ");
}

}  // namespace
}  // namespace tavorin
