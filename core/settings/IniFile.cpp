#include "IniFile.h"

#include <utility>

#include "IniText.h"

namespace tavorin {

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::ReadText(std::string_view section, std::string_view key) const {
  if (!read_) read_ = ReadWholeFile(path_, kIniFileMaxBytes);
  if (read_->state != FileContent::State::Read && read_->state != FileContent::State::TooLarge)
    return std::nullopt;
  return FindIniValue(read_->bytes, section, key);
}

bool IniFile::WriteText(std::string_view section, std::string_view key, std::string_view text) {
  read_.reset();
  // A file that exists but cannot be read whole is not overwritten: its other sections would be
  // lost.
  const FileContent content = ReadWholeFile(path_, kIniFileMaxBytes);
  if (content.state != FileContent::State::Read && content.state != FileContent::State::Missing)
    return false;
  return ReplaceFileAtomically(path_, SetIniValue(content.bytes, section, key, text));
}

}  // namespace tavorin
