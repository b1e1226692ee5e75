// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "OffscreenApp.h"
#include "ScratchFolder.h"
#include "StandInTimeService.h"
#include "TimeServiceSetter.h"

namespace tavorin {

// What the tests ask of the setter that the program never does: whether its requests are done.
class TimeServiceSetterPeer {
 public:
  explicit TimeServiceSetterPeer(const TimeServiceSetter& setter) : setter_(setter) {}
  // How many requests are still connecting, being sent or awaiting their answer.
  int RequestsUnderway() const { return setter_.underway_->load(); }

 private:
  const TimeServiceSetter& setter_;
};

namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

std::int64_t WallClockMicroseconds() {
  return std::chrono::duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime LocalTimeAt(system_clock::time_point at) {
  const std::time_t seconds = system_clock::to_time_t(at);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto msec =
      std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
  return {static_cast<std::uint16_t>(local.tm_year + 1900),
          static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_mday),
          static_cast<std::uint16_t>(local.tm_hour),
          static_cast<std::uint16_t>(local.tm_min),
          static_cast<std::uint16_t>(local.tm_sec),
          static_cast<std::uint16_t>(msec)};
}

constexpr std::int64_t kHour = 3'600'000'000;

// The times the setter sets the clock to by itself, recorded from the request's thread.
class DirectSets {
 public:
  DirectClockSetter Recorder() {
    return [this](std::int64_t usec) {
      const std::lock_guard<std::mutex> lock(guard_);
      usecs_.push_back(usec);
    };
  }
  std::vector<std::int64_t> Taken() {
    const std::lock_guard<std::mutex> lock(guard_);
    return usecs_;
  }
  void Clear() {
    const std::lock_guard<std::mutex> lock(guard_);
    usecs_.clear();
  }

 private:
  std::mutex guard_;
  std::vector<std::int64_t> usecs_;
};

bool WaitFor(const std::function<bool()>& condition) {
  for (int waited = 0; waited < 20'000; waited += 10) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// The setter against a time service on a private bus of the test's own, which records what it is
// asked and sets nothing; setting the clock directly is recorded in its place.
TEST(TimeServiceSetter, AsksTheServiceForAStepAndSetsTheClockItselfOnlyWhenNoServiceIsThere) {
  OffscreenApp();
  ScratchFolder scratch;
  const std::filesystem::path record = scratch.Path() / "calls";
  e2e::StandInTimeService service("", record.string());
  ASSERT_FALSE(service.BusAddress().empty()) << "the private bus did not start";
  // The process's one connection to the system bus leads to this bus, for every case.
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", service.BusAddress().c_str(), 1);
  DirectSets setDirectly;
  TimeServiceSetter setter(setDirectly.Recorder());

  const struct {
    const char* answer;
    bool asked;
    bool clockSetDirectly;
  } cases[] = {
      {"accept", true, false},
      {"refuse", true, false},  // polkit's refusal is final
      {"", false, true},        // no time service on the bus
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(*c.answer ? c.answer : "no time service");
    std::filesystem::remove(record);
    setDirectly.Clear();
    ASSERT_TRUE(service.Answer(c.answer));

    const std::int64_t asked = WallClockMicroseconds();
    setter.SetLocalTime(LocalTimeAt(system_clock::now() + std::chrono::hours(1)));
    ASSERT_TRUE(WaitFor([&] { return TimeServiceSetterPeer(setter).RequestsUnderway() == 0; }));
    const std::int64_t answered = WallClockMicroseconds();

    std::istringstream calls(ReadBytes(record));
    long long step = 0;
    int relative = -1, interactive = -1, mayAsk = -1;
    long long received = 0;
    const bool recorded =
        static_cast<bool>(calls >> step >> relative >> interactive >> mayAsk >> received);
    EXPECT_EQ(recorded, c.asked);
    if (recorded) {
      EXPECT_EQ(relative, 1);
      EXPECT_EQ(interactive, 1);
      EXPECT_EQ(mayAsk, 1) << "polkit may ask the user";
      // An hour ahead of the clock at the moment of asking (the time asked for has whole
      // milliseconds).
      EXPECT_GE(step, kHour - (answered - asked) - 1000);
      EXPECT_LE(step, kHour + 1000);
    }
    const std::vector<std::int64_t> sets = setDirectly.Taken();
    ASSERT_EQ(sets.size(), c.clockSetDirectly ? 1u : 0u);
    if (c.clockSetDirectly) {
      EXPECT_GE(sets[0], asked + kHour - 1000);
      EXPECT_LE(sets[0], answered + kHour + 1000);
    }
  }
  ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

// With no system bus at all the clock is set directly, by the step asked for, on the request's
// own thread. Qt keeps a process's first connection to the system bus, so the test runs in a
// process of its own.
TEST(TimeServiceSetterDeathTest, WithNoSystemBusAtAllSetsTheClockItself) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ScratchFolder scratch;
        const std::string nowhere = "unix:path=" + (scratch.Path() / "no-system-bus").string();
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", nowhere.c_str(), 1);
        OffscreenApp();
        DirectSets setDirectly;
        TimeServiceSetter setter(setDirectly.Recorder());
        const std::int64_t asked = WallClockMicroseconds();
        setter.SetLocalTime(LocalTimeAt(system_clock::now() + std::chrono::hours(1)));
        const TimeServiceSetterPeer peer(setter);
        const bool finished = WaitFor([&] { return peer.RequestsUnderway() == 0; });
        const std::int64_t answered = WallClockMicroseconds();
        const std::vector<std::int64_t> sets = setDirectly.Taken();
        const bool setOnceAnHourOn =
            sets.size() == 1 && sets[0] >= asked + kHour - 1000 && sets[0] <= answered + kHour + 1000;
        std::fprintf(stderr, "finished %d, set directly %zu times\n", finished, sets.size());
        std::_Exit(finished && setOnceAnHourOn ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tavorin
