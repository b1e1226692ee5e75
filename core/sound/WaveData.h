// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tavorin {

// The three sounds the program carries, each a complete RIFF/WAVE image, in the order WAVE1 (the
// hum), WAVE2 (the alert), WAVE3 (the start cue). They are compiled into the program, so they are
// in memory before the window exists, stay valid until the program ends and cannot fail to load.
const std::array<std::span<const std::uint8_t>, 3>& WaveData();

}  // namespace tavorin
