// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <cerrno>

#include "QuitOnSignal.h"

namespace tavorin {
namespace {

// A signal that arrives between a failing call and the caller's look at errno leaves errno as
// the call set it, even when the handler's own write fails: here the handler's pipe is full,
// because the event loop that empties it never runs.
TEST(QuitOnSignal, TheHandlerKeepsErrnoOfTheCallItInterrupted) {
  int argc = 1;
  char name[] = "startup_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  QuitOnTerminationSignals(app);
  // More signals than a pipe holds bytes.
  for (int i = 0; i < 70'000; ++i) raise(SIGHUP);

  ASSERT_EQ(open("/nonexistent/file", O_RDONLY), -1);
  ASSERT_EQ(errno, ENOENT);
  raise(SIGTERM);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace tavorin
