// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

namespace tavorin {

// The panel is pixel art: it is shown at whole multiples only. Rounds a scale factor the way
// Qt's Round policy rounds a screen's factor (half up, never below 1). Takes the text of
// QT_SCALE_FACTOR ("1.5") or of QT_SCREEN_SCALE_FACTORS ("1.5;2" or "HDMI-1=1.5;DP-2=1.25");
// text that is no number is returned unchanged for Qt to judge.
std::string WholeScaleFactors(std::string_view factors);

}  // namespace tavorin
