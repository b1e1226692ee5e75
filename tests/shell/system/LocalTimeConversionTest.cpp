// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "TimeServiceSetter.h"

namespace tavorin {
namespace {

// Puts the process in another time zone while it lives.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ")) previous_ = previous;
    ::setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST(LocalTimeConversionTest, FollowsTheZonesDaylightRuleAndRefusesFieldsOutOfRange) {
  TimeZone berlin("Europe/Berlin");
  const struct {
    const char* what;
    LocalDateTime local;
    std::optional<std::int64_t> microseconds;
  } cases[] = {
      {"winter, one hour ahead", {2026, 1, 15, 12, 0, 0, 0}, 1768474800'000'000},
      {"summer, two hours ahead", {2026, 7, 1, 12, 30, 15, 250}, 1782901815'250'000},
      // The library's choices on change-over days: an hour that does not exist counts as
      // winter time (02:30 is 01:30 UTC, shown as 03:30); one that exists twice as the later.
      {"spring gap", {2026, 3, 29, 2, 30, 0, 0}, 1774747800'000'000},
      {"autumn twice", {2026, 10, 25, 2, 30, 0, 0}, 1792891800'000'000},
      {"hour 24", {2026, 1, 15, 24, 0, 0, 0}, std::nullopt},
      {"minute 60", {2026, 1, 15, 12, 60, 0, 0}, std::nullopt},
      {"second 60", {2026, 1, 15, 12, 0, 60, 0}, std::nullopt},
      {"day 0", {2026, 1, 0, 12, 0, 0, 0}, std::nullopt},
      {"day 32", {2026, 1, 32, 12, 0, 0, 0}, std::nullopt},
      {"month 0", {2026, 0, 1, 12, 0, 0, 0}, std::nullopt},
      {"month 13", {2026, 13, 1, 12, 0, 0, 0}, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalTimeToEpochMicroseconds(c.local), c.microseconds) << c.what;
}

}  // namespace
}  // namespace tavorin
