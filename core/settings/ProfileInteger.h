// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ProfileFile.h"

namespace tavorin {

// The integer a profile text stands for: "0x" at the very start of the text, or "$" after any
// leading spaces, followed by up to FFFFFFFF in hexadecimal, read as a signed 32-bit number; else,
// after leading spaces, an optional sign and decimal digits within the 32-bit range. Nothing may
// follow. Spaces before "0x" make it no number (" 0x10" is nothing, " $10" is 16). Nothing when
// the text is not such a number.
std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

// Values longer than this are cut to it before they are converted.
inline constexpr std::size_t kProfileValueMaxChars = 1023;

// The key's integer, or fallback when the key is missing or its text is not a number.
std::int32_t ReadProfileInteger(const ProfileFile& file, std::string_view section,
                                std::string_view key, std::int32_t fallback);

// The key read as an integer with 0 or 1 as the fallback; any non-zero number is true.
bool ReadProfileBool(const ProfileFile& file, std::string_view section, std::string_view key,
                     bool fallback);

}  // namespace tavorin
