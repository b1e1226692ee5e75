// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace tavorin {

// Canvas pixels are 0xFFRRGGBB, the layout a QImage of Format_RGB32 reads without conversion.
using Rgb = std::uint32_t;

constexpr Rgb MakeRgb(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) |
         static_cast<Rgb>(b);
}

constexpr Rgb clBlack = MakeRgb(0, 0, 0);
constexpr Rgb clRed = MakeRgb(255, 0, 0);
constexpr Rgb clGreen = MakeRgb(0, 128, 0);

}  // namespace tavorin
