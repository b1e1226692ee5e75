#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// A profile file of named sections holding key=value lines, read and changed one key at a time.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;

  // The key's text, without surrounding blanks and one pair of enclosing quotes. Nothing when the
  // file, the section or the key is missing.
  virtual std::optional<std::string> ReadText(std::string_view section,
                                              std::string_view key) const = 0;

  // Sets the key's text, adding the file, the section or the key when missing. False when the file
  // could not be written; the file then holds what it held before.
  virtual bool WriteText(std::string_view section, std::string_view key, std::string_view text) = 0;
};

}  // namespace tavorin
