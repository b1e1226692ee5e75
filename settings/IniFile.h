#pragma once

#include <filesystem>

#include "ProfileFile.h"

namespace tavorin {

// A profile file on disk. Every write reads the file afresh and replaces it atomically, so a
// crash at any moment leaves either the old or the new file.
class IniFile final : public ProfileFile {
 public:
  explicit IniFile(std::filesystem::path path);

  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const override;
  bool WriteText(std::string_view section, std::string_view key, std::string_view text) override;

 private:
  std::filesystem::path path_;
};

}  // namespace tavorin
