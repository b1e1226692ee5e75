// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Rect.h"

namespace tavorin {

// Named rectangles of the panel canvas.
enum class Region {
  StopBar,
  SlowBar,
  NormalBar,
  RacingBar,
  InternalBox,
  ExternalBox,
  DangerBox,
  BigColonArea,
  SmallColonArea,
  SingleDigitArea,
  DigitField,
};

// Right and bottom are exclusive, so StopBar covers columns 45..74 and rows 120..124.
// SingleDigitArea starts where digit group 0 is drawn, (41, 23). DigitField runs from that point
// to column 173, which takes in the group 1 digits and both colon areas.
constexpr Rect RegionRect(Region region) {
  switch (region) {
    case Region::StopBar:
      return {45, 120, 75, 125};
    case Region::SlowBar:
      return {90, 120, 119, 125};
    case Region::NormalBar:
      return {134, 120, 163, 125};
    case Region::RacingBar:
      return {179, 120, 208, 125};
    case Region::InternalBox:
      return {229, 19, 286, 50};
    case Region::ExternalBox:
      return {229, 72, 286, 103};
    case Region::DangerBox:
      return {223, 112, 257, 130};
    case Region::BigColonArea:
      return {80, 45, 85, 87};
    case Region::SmallColonArea:
      return {166, 63, 171, 93};
    case Region::SingleDigitArea:
      return {41, 23, 76, 105};
    case Region::DigitField:
      return {41, 23, 174, 105};
  }
  // Reached only for a value outside the enumerators. The empty Rect it returns makes FillRect do
  // nothing.
  return {};
}

}  // namespace tavorin
