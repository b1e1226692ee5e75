// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <stdexcept>

#include "ProfileFile.h"
#include "TimeLimits.h"

namespace tavorin {

// The values kept in win.ini from one run to the next.
struct StoredSettings {
  std::int32_t Left = 0;  // window's outer top-left corner, screen pixels
  std::int32_t Top = 0;
  std::int32_t CountdownStart = 0;  // seconds
  bool SystemSoundOn = false;
  bool AlertSoundOn = false;
  bool HangulMode = false;
  bool AlwaysOnTop = false;
};

// Reads the settings; a missing or unreadable value gives its default, and a countdown start out of
// range is brought into it. Never fails.
StoredSettings ReadStoredSettings(const ProfileFile& file);

// The settings could not be written. Its message names the file: "Unable to write to win.ini".
class SettingsWriteError : public std::runtime_error {
 public:
  SettingsWriteError();
};

// Writes the eight keys in their order, in one change of the file. Throws SettingsWriteError when
// they cannot be written; the file then holds what it held before.
void WriteStoredSettings(ProfileFile& file, const StoredSettings& settings);

}  // namespace tavorin
