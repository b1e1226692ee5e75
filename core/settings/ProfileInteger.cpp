// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ProfileInteger.h"

#include <cstddef>
#include <string>

namespace tavorin {

namespace {

// The value of one hexadecimal digit in either case; -1 for any other character, which makes
// ParseHex reject the whole text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  // A bare "$" gives no digits and so no number.
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Checked after every digit, so a long run stops as soon as it passes 32 bits instead of
    // overflowing; leading zeros are accepted, e.g. "000000010" gives 16.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  // 80000000 and above wrap round to the negative 32-bit numbers.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  // The sign is noted before it is removed; a lone "-" or "+" leaves nothing and is no number.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // One past the largest magnitude, so that -2147483648 fits.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Stopping at the first magnitude past 2^31 keeps the 64-bit sum from overflowing however many
    // digits follow.
    if (magnitude > kLimit) return std::nullopt;
  }
  // 2147483648 is allowed only with a minus sign; negating it in 64 bits gives -2147483648, which
  // the cast keeps.
  if (!negative && magnitude == kLimit) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text) {
  // A C-style "0x" prefix counts as "$", but only with something after it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseHex(text.substr(2));
  // Only spaces are skipped, not tabs; empty or all-space text is no number, which also keeps
  // front() below in range.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (text.front() == '$') return ParseHex(text.substr(1));
  return ParseDecimal(text);
}

std::int32_t ReadProfileInteger(const ProfileFile& file, std::string_view section,
                                std::string_view key, std::int32_t fallback) {
  const std::optional<std::string> text = file.ReadText(section, key);
  if (!text) return fallback;
  // Only the first kProfileValueMaxChars characters are parsed, so nothing after them can make the
  // value fail.
  const std::string_view taken = std::string_view(*text).substr(0, kProfileValueMaxChars);
  return ParseProfileInteger(taken).value_or(fallback);
}

bool ReadProfileBool(const ProfileFile& file, std::string_view section, std::string_view key,
                     bool fallback) {
  // Any non-zero number is true, e.g. "-1" or "$FFFFFFFF"; "0x0" is false, and text that is no
  // number gives the fallback as 1 or 0.
  return ReadProfileInteger(file, section, key, fallback ? 1 : 0) != 0;
}

}  // namespace tavorin
