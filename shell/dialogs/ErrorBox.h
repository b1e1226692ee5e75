// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace tavorin {

// The standard error box: error icon, the message followed by a period, the application title as
// caption and one OK button, modal to every window of the program. Returns when OK is chosen.
void ShowErrorBox(QWidget* owner, const char* message);

}  // namespace tavorin
