// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QKeyEvent>
#include <QString>
#include <optional>

#include "PanelMode.h"

namespace tavorin {

// The face a key presses: 1, 2, 3 and 4, on the top row or the keypad, press STOP, SLOW, NORMAL
// and RACING. With Shift, Ctrl, Alt or Meta held a digit presses nothing; it stays free for
// shortcuts.
std::optional<TPanelMode> FaceOfKey(const QKeyEvent& event);

// The key that presses `face`, as assistive tools show it ("1" for STOP).
QString FaceKeyName(TPanelMode face);

}  // namespace tavorin
