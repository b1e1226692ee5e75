#pragma once

#include <QString>

#include "FormFields.h"
#include "PanelState.h"

namespace tavorin {

// What a screen reader says about the panel: its mode and what it shows, in the menu language
// ("NORMAL, 14:05", "RACING, 4:59 left", "RACING, ended").
QString DescribePanel(const PanelState& state, const FormFields& fields);

}  // namespace tavorin
