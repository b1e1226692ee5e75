// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// The panel mode, chosen by the four painted buttons.
enum TPanelMode : std::uint8_t { mdStop = 0, mdSlow = 1, mdNormal = 2, mdRacing = 3 };

}  // namespace tavorin
