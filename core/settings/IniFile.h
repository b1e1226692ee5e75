// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "ProfileFile.h"

namespace tavorin {

// The most of a profile file that is read. Files meant for people to edit are far smaller; a larger
// one is read from its start and never rewritten, as its end would be lost. Nor is any file made
// larger than this.
inline constexpr std::size_t kIniFileMaxBytes = std::size_t{1} << 20;

// A profile file on disk, shared with other programs and other copies of this one, 8-bit or UTF-16
// (kept in its encoding). Each write takes the copies' common lock, reads the file afresh, sets
// every key and replaces the file atomically, so a crash at any moment leaves either the old or
// the new file. When another program changes the file while it is being written, the write starts
// again from the changed file, so that its change is kept. A write made in another user's folder
// is made with that user's rights alone (FolderOwnerRights). Reads share one reading of the file,
// taken at the first read after the object was made or last wrote.
class IniFile final : public ProfileFile {
 public:
  explicit IniFile(std::filesystem::path path);

  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const override;
  bool WriteTexts(std::string_view section, std::span<const KeyText> keys) override;

 private:
  std::filesystem::path path_;
  mutable std::optional<std::string> text_;
};

}  // namespace tavorin
