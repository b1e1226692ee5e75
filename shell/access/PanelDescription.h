// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "FormFields.h"
#include "PanelState.h"

namespace tavorin {

// A button face's own word, painted on the panel and the same in both languages ("STOP").
QString FaceName(TPanelMode face);

// What a screen reader says about the panel: its mode and what it shows, in the menu language
// ("NORMAL, 14:05", "RACING, 4:59 left", "RACING, ended"); the mode is the face's own word.
QString DescribePanel(const PanelState& state, const FormFields& fields);

}  // namespace tavorin
