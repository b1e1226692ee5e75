// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <ostream>
#include <string>

#include "Canvas.h"

namespace tavorin {

// What the panel shows, read back from its pixels in the words a user would use. Every field is
// a short text so that tables of expectations stay readable; an empty field in an expectation
// means "not checked" (see Matches).
//
//   bar          the red mode bar: "STOP", "SLOW", "NORMAL", "RACING"; "none" or "?" otherwise
//   look         "yellow" (yellow captions and labels, no warning box), "red" (all in red with
//                the warning box) or "mixed"
//   internalBox  "inter-y", "inter-r", "blank", "background" or "?"
//   externalBox  "exter-r", "blank", "background" or "?"
//   digits       "<group 0> <big colon> <group 1> <small colon> <group 2>", each a colour
//                letter (Y or R) and its digits, "Y:"/"R:" for a colon, "_" for a blanked cell,
//                "." for the untouched background and "?" for anything else; for example
//                "Y5 Y: Y00 Y: Y55", "R0 R: R59 R: R98" or ". . Y10 _ Y15"
struct PanelReading {
  std::string bar{};
  std::string look{};
  std::string internalBox{};
  std::string externalBox{};
  std::string digits{};
};

PanelReading ReadPanel(const Canvas& panel);

// True when every non-empty field of `expected` equals the reading.
bool Matches(const PanelReading& actual, const PanelReading& expected);

void PrintTo(const PanelReading& reading, std::ostream* os);

}  // namespace tavorin
