// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tavorin::img {

// Indices into the panel image set. Digit indices are computed from the family bases below.
constexpr int zota = 0;
constexpr int mainP_y = 1, mainP_r = 2;
constexpr int inter_y = 3, inter_r = 4;
constexpr int exter_r = 5;
constexpr int moon01 = 6, moon02 = 64, moon03 = 65;
constexpr int ato_y = 7, ato_r = 8;
constexpr int active_y = 9, active_r = 10;
constexpr int stop_y = 11, stop_r = 12;
constexpr int slow_y = 13, slow_r = 14;
constexpr int normal_y = 15, normal_r = 16;
constexpr int racing_y = 17, racing_r = 18;
constexpr int BigDigitBase = 19;    // + BigAlertStride x alert + digit: BY-0..BY-9, br-0..BR-9
constexpr int SmallDigitBase = 30;  // + SmallAlertStride x alert + digit: SY-0..SY-9, SR-0..SR-9
// How far the red digits lie from the yellow ones of the same family.
constexpr int BigAlertStride = 21;
constexpr int SmallAlertStride = 20;
constexpr int COLON_S = 29, COLON_S2 = 60;
constexpr int COLON_B = 61, COLON_B2 = 62;
constexpr int danger_r = 63;

}  // namespace tavorin::img
