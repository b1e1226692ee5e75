// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// The main window's fields that the panel, the settings and the dialogs share.
struct FormFields {
  std::int32_t CountdownLeft = 0;
  std::int32_t CountdownStart = 0;
  bool HangulMode = false;
  bool SystemSoundOn = false;
  bool AlertSoundOn = false;
  bool IsBirthday = false;
};

}  // namespace tavorin
