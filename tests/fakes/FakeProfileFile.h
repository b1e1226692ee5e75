// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ProfileFile.h"

namespace tavorin {

// A profile file in memory. Names match exactly. Remembers the keys written, in order, and can be
// told to refuse any write that includes one key.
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

  bool WriteTexts(std::string_view section, std::span<const KeyText> keys) override {
    for (const KeyText& key : keys)
      if (key.key == refusedKey) return false;
    for (const KeyText& key : keys) {
      values[{std::string(section), std::string(key.key)}] = key.text;
      writtenKeys.emplace_back(key.key);
    }
    return true;
  }
};

}  // namespace tavorin
