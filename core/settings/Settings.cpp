// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "Settings.h"

#include <algorithm>
#include <string>

#include "ProfileInteger.h"
#include "WinIniPath.h"

namespace tavorin {

namespace {

constexpr std::string_view kSection = "tavorin";
// Written at every Close as a marker; the program never reads it.
constexpr std::int32_t kCodePage = 9;

std::string BoolText(bool value) {
  return value ? "1" : "0";
}

}  // namespace

StoredSettings ReadStoredSettings(const ProfileFile& file) {
  StoredSettings settings;
  settings.Left = ReadProfileInteger(file, kSection, "SX", 250);
  settings.Top = ReadProfileInteger(file, kSection, "SY", 180);
  // A start the panel cannot show, beyond its limit or below zero, is brought into range.
  settings.CountdownStart =
      std::clamp(ReadProfileInteger(file, kSection, "COUNTDOWN", 300), 0, kCountdownStartMax);
  settings.SystemSoundOn = ReadProfileBool(file, kSection, "SND1", false);
  settings.AlertSoundOn = ReadProfileBool(file, kSection, "SND2", false);
  settings.HangulMode = ReadProfileBool(file, kSection, "HANGULMODE", true);
  settings.AlwaysOnTop = ReadProfileBool(file, kSection, "ALWAYTOP", true);
  return settings;
}

SettingsWriteError::SettingsWriteError()
    : std::runtime_error(std::string("Unable to write to ") + kWinIniName) {}

void WriteStoredSettings(ProfileFile& file, const StoredSettings& settings) {
  const KeyText keys[] = {
      {"CODEPAGE", std::to_string(kCodePage)},
      {"SND1", BoolText(settings.SystemSoundOn)},
      {"SND2", BoolText(settings.AlertSoundOn)},
      {"COUNTDOWN", std::to_string(settings.CountdownStart)},
      {"SX", std::to_string(settings.Left)},
      {"SY", std::to_string(settings.Top)},
      {"HANGULMODE", BoolText(settings.HangulMode)},
      {"ALWAYTOP", BoolText(settings.AlwaysOnTop)},
  };
  if (!file.WriteTexts(kSection, keys)) throw SettingsWriteError();
}

}  // namespace tavorin
