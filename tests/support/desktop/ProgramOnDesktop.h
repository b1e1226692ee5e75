// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "Desktop.h"
#include "GadgetProcess.h"

namespace tavorin::e2e {

// A test that starts the program with a configuration folder of its own (no win.ini) on the test
// desktop, and finds its main window.
class ProgramOnDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop.Available()) GTEST_SKIP() << "no X display: run through tests/e2e/with_desktop.sh";
    gadget.emplace(config.Path());
    const auto found = desktop.FindClientOf(gadget->Pid(), 10000);
    ASSERT_TRUE(found) << "the program's window never appeared";
    window = *found;
  }

  TempFolder config;
  Desktop desktop;
  std::optional<GadgetProcess> gadget;
  Window window = 0;
};

}  // namespace tavorin::e2e
