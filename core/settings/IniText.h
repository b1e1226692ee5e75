// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// The text of a profile file held in memory. Section and key names match without regard to ASCII
// case and blanks around them; only the first matching section and its first matching key count.
// A UTF-8 byte-order mark at the very start is not part of the first line.

// The key's value with blanks around it and one pair of enclosing quotes removed.
std::optional<std::string> FindIniValue(std::string_view content, std::string_view section,
                                        std::string_view key);

// The content with the key set to value. An existing value is replaced on its own line; a missing
// key goes after the last key line of its section; a missing section is appended at the end. All
// other bytes are kept, and added lines end the way the file's first line ends.
std::string SetIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace tavorin
