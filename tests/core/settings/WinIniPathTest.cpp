// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "WinIniPath.h"

namespace tavorin {
namespace {

// Only an absolute configuration folder is used as given; an unset, empty or relative one falls
// back to .config under home, as the XDG base-directory rule asks.
TEST(WinIniPath, ConfigurationFolderOrItsUsualPlaceUnderHome) {
  const struct {
    const char* xdgConfigHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg/win.ini"},
      {nullptr, "/home/u", "/home/u/.config/win.ini"},
      {"", "/home/u", "/home/u/.config/win.ini"},
      {"relative/cfg", "/home/u", "/home/u/.config/win.ini"},
  };
  // On failure the streamed text names the case, with "(unset)" standing for the null pointer.
  for (const auto& c : cases)
    EXPECT_EQ(WinIniPath(c.xdgConfigHome, c.home), c.expected)
        << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)");
}

}  // namespace
}  // namespace tavorin
