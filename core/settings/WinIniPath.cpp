// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WinIniPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tavorin {

namespace {

// The home folder from the user database, for a session without $HOME.
const char* HomeOfUser() {
  const passwd* user = ::getpwuid(::getuid());
  return user != nullptr ? user->pw_dir : nullptr;
}

}  // namespace

std::filesystem::path WinIniPath(const char* xdgConfigHome, const char* home) {
  // A relative $XDG_CONFIG_HOME is invalid and ignored, as the desktop's own programs do.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    return std::filesystem::path(xdgConfigHome) / kWinIniName;
  const std::filesystem::path homeFolder = home != nullptr && home[0] != '\0' ? home : ".";
  return homeFolder / ".config" / kWinIniName;
}

std::filesystem::path WinIniPath() {
  const char* home = std::getenv("HOME");
  return WinIniPath(std::getenv("XDG_CONFIG_HOME"),
                    home != nullptr && home[0] != '\0' ? home : HomeOfUser());
}

}  // namespace tavorin
