// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

namespace tavorin {

inline constexpr const char* kWinIniName = "win.ini";

// win.ini in the desktop's configuration folder: $XDG_CONFIG_HOME when it is an absolute path,
// otherwise ~/.config. Either argument may be null (the variable is not set).
std::filesystem::path WinIniPath(const char* xdgConfigHome, const char* home);

// The same, from this process's environment.
std::filesystem::path WinIniPath();

}  // namespace tavorin
