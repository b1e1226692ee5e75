// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavorin {

// One key and the text to set it to.
struct KeyText {
  std::string_view key;
  std::string text;
};

// A profile file of named sections holding key=value lines.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's text, without surrounding blanks and one pair of enclosing quotes. Nothing when the
  // file, the section or the key is missing.
  virtual std::optional<std::string> ReadText(std::string_view section,
                                              std::string_view key) const = 0;

  // Sets the keys' texts in one change of the file, in the order given, adding the file, the
  // section or a key when missing. All or nothing: false when the file could not be written, and
  // it then holds what it held before.
  virtual bool WriteTexts(std::string_view section, std::span<const KeyText> keys) = 0;
};

}  // namespace tavorin
