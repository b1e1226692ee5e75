// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "TextEncoding.h"

#include <cstdint>

namespace tavorin {

namespace {

constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Joins the two bytes at `at` and `at + 1` into one UTF-16 unit in the given byte order; callers
// keep `at + 1` in range, since the length is even.
char16_t UnitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
  const auto first = static_cast<std::uint8_t>(bytes[at]);
  const auto second = static_cast<std::uint8_t>(bytes[at + 1]);
  return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
}

// One to four UTF-8 bytes, by the size of the code point; e.g. U+AC00 becomes EA B0 80.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Writes the unit's two bytes in the file's byte order, the inverse of UnitAt.
void AppendUnit(std::string& out, char16_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The next character of UTF-8 text, and how many bytes it took. The text comes from DecodeText
// and the program's own ASCII, so it is valid; a stray byte still becomes U+FFFD, never a fault.
std::pair<char32_t, std::size_t> NextUtf8(std::string_view text, std::size_t at) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  // A continuation byte (80 to BF) in lead position gives length 0 and so a replacement character.
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || at + length > text.size()) return {kReplacement, 1};
  // The mask keeps only the lead byte's data bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[at + i]);
    // A bad continuation byte consumes only the lead, so the byte after it is examined afresh as a
    // new character.
    if ((next & 0xC0) != 0x80) return {kReplacement, 1};
    c = c << 6 | (next & 0x3F);
  }
  // Code points past U+10FFFF or in the surrogate range consume their whole length but become
  // U+FFFD, which UTF-16 can hold.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, length};
  return {c, length};
}

}  // namespace

std::optional<DecodedText> DecodeText(std::string_view bytes, bool cutShort) {
  const bool littleEndian = bytes.starts_with(kLittleEndianMark);
  if (!littleEndian && !bytes.starts_with(kBigEndianMark))
    return DecodedText{TextEncoding::EightBit, std::string(bytes)};
  bytes.remove_prefix(2);
  // When cutShort, an odd last byte is half a unit and is dropped; otherwise an odd length is
  // invalid.
  if (cutShort) bytes.remove_suffix(bytes.size() % 2);
  if (bytes.size() % 2 != 0) return std::nullopt;

  DecodedText decoded{littleEndian ? TextEncoding::Utf16LittleEndian : TextEncoding::Utf16BigEndian,
                      {}};
  decoded.text.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    const char16_t unit = UnitAt(bytes, at, !littleEndian);
    // A low surrogate is only valid right after a high one, where it is consumed below, so one met
    // here stands alone.
    if (IsLowSurrogate(unit)) return std::nullopt;
    if (!IsHighSurrogate(unit)) {
      AppendUtf8(decoded.text, unit);
      continue;
    }
    // A high surrogate as the last unit is the first half of a pair cut off by the read limit when
    // cutShort, and invalid otherwise.
    if (at + 2 == bytes.size() && cutShort) break;
    if (at + 2 == bytes.size()) return std::nullopt;
    const char16_t low = UnitAt(bytes, at + 2, !littleEndian);
    if (!IsLowSurrogate(low)) return std::nullopt;
    // E.g. D83D DE00: (0x3D << 10 | 0x200) + 0x10000 = U+1F600.
    AppendUtf8(decoded.text, 0x10000 + ((unit - 0xD800) << 10 | (low - 0xDC00)));
    // Together with the loop's own step this skips the low unit just used.
    at += 2;
  }
  return decoded;
}

std::string EncodeText(std::string_view text, TextEncoding encoding) {
  // 8-bit text is written back byte for byte, with no mark added.
  if (encoding == TextEncoding::EightBit) return std::string(text);
  const bool bigEndian = encoding == TextEncoding::Utf16BigEndian;
  std::string bytes(bigEndian ? kBigEndianMark : kLittleEndianMark);
  bytes.reserve(2 + text.size() * 2);
  // Characters NextUtf8 could not read arrive as U+FFFD, so any text encodes.
  for (std::size_t at = 0; at < text.size();) {
    const auto [c, length] = NextUtf8(text, at);
    at += length;
    if (c < 0x10000) {
      AppendUnit(bytes, static_cast<char16_t>(c), bigEndian);
    } else {
      // Code points above U+FFFF become a surrogate pair, the inverse of DecodeText; e.g. U+1F600
      // gives D83D then DE00.
      AppendUnit(bytes, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
      AppendUnit(bytes, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
    }
  }
  return bytes;
}

}  // namespace tavorin
