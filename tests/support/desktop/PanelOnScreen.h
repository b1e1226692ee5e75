// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

#include "Canvas.h"

namespace tavorin::e2e {

// The panel as the program paints it at start-up, before the first tick draws any digit.
Canvas InitialPanel();

// A 288x132 screen grab as a panel canvas; all black when the grab has another size.
Canvas CanvasFromGrab(const std::vector<std::uint32_t>& screen);

// How many pixels of a 288x132 screen grab differ from `expected`, leaving out the digit and
// colon cells that the ticks repaint.
int MismatchesOutsideDigitCells(const std::vector<std::uint32_t>& screen, const Canvas& expected);

}  // namespace tavorin::e2e
