// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tavorin {

// The font family that stands in for the Hangul serif the About box's name and maker lines ask
// for: a Korean serif from Debian's packages when installed, else any family with Hangul, else
// the desktop's serif.
QString HangulSerifFamily();

}  // namespace tavorin
