// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdlib>

#include "EndAtOnce.h"

namespace tavorin {
namespace {

// Memory that nothing points to once this returns.
[[gnu::noinline]] void LoseMemory() {
  for (int i = 0; i < 8; ++i) {
    void* volatile lost = std::malloc(100);
    (void)lost;
  }
}

TEST(EndAtOnceDeathTest, EndsWithTheStatusGivenAndRunsNoExitHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { std::_Exit(99); });
        EndAtOnce(7);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST(EndAtOnceDeathTest, TheSanitizerBuildChecksForLeaksFirst) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "leaks are checked in the sanitizer build (TAVORIN_SANITIZE) only";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A leak ends the process in LeakSanitizer's own way (an abort with abort_on_error).
  EXPECT_EXIT(
      {
        LoseMemory();
        EndAtOnce(0);
      },
      [](int) { return true; }, "LeakSanitizer: detected memory leaks");
}

}  // namespace
}  // namespace tavorin
