#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFile.h"

namespace tavorin {

// A profile file in memory. Names match exactly. Remembers the keys written, in order, and can be
// told to refuse the write of one key.
class FakeProfileFile : public ProfileFile {
 public:
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::vector<std::string> writtenKeys;
  std::string refusedKey;

  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const override {
    const auto found = values.find({std::string(section), std::string(key)});
    if (found == values.end()) return std::nullopt;
    return found->second;
  }

  bool WriteText(std::string_view section, std::string_view key, std::string_view text) override {
    if (key == refusedKey) return false;
    values[{std::string(section), std::string(key)}] = std::string(text);
    writtenKeys.emplace_back(key);
    return true;
  }
};

}  // namespace tavorin
