#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "AtomicFile.h"

#include "ProfileFile.h"

namespace tavorin {

// The most of a profile file that is read. Files meant for people to edit are far smaller; a larger
// one is read from its start and never rewritten, as its end would be lost.
inline constexpr std::size_t kIniFileMaxBytes = std::size_t{1} << 20;

// A profile file on disk. Every write reads the file afresh and replaces it atomically, so a
// crash at any moment leaves either the old or the new file. Reads share one reading of the file,
// taken at the first read after the object was made or last wrote.
class IniFile final : public ProfileFile {
 public:
  explicit IniFile(std::filesystem::path path);

  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const override;
  bool WriteText(std::string_view section, std::string_view key, std::string_view text) override;

 private:
  std::filesystem::path path_;
  mutable std::optional<FileContent> read_;
};

}  // namespace tavorin
