// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// How a profile file's text is stored. Files without a UTF-16 byte-order mark are 8-bit text
// (ASCII, a legacy code page or UTF-8), taken byte for byte.
enum class TextEncoding { EightBit, Utf16LittleEndian, Utf16BigEndian };

struct DecodedText {
  TextEncoding encoding = TextEncoding::EightBit;
  std::string text;  // UTF-8 for UTF-16 files, without their byte-order mark; else the bytes
};

// The text of a file's bytes. A file starting with FF FE or FE FF is UTF-16 in that byte order;
// nothing when it is not valid UTF-16 (an odd length, a lone surrogate). cutShort: the bytes are
// the start of a longer file, and a character cut in two at their end is left out.
std::optional<DecodedText> DecodeText(std::string_view bytes, bool cutShort = false);

// The bytes of the text stored in the encoding, with its byte-order mark: DecodeText's inverse.
std::string EncodeText(std::string_view text, TextEncoding encoding);

}  // namespace tavorin
