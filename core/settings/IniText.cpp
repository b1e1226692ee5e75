// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "IniText.h"

#include <cstddef>

namespace tavorin {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::size_t npos = std::string_view::npos;

// Editors may start a UTF-8 file with a byte-order mark. It belongs to no line, and is kept as it
// is when the file is written back.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// One line: [begin, textEnd) is its text without the line ending; the next line starts at end.
struct Line {
  std::size_t begin;
  std::size_t textEnd;
  std::size_t end;
};

Line LineAt(std::string_view content, std::size_t begin) {
  const std::size_t newline = content.find('\n', begin);
  const std::size_t end = newline == npos ? content.size() : newline + 1;
  std::size_t textEnd = newline == npos ? content.size() : newline;
  if (textEnd > begin && content[textEnd - 1] == '\r') --textEnd;
  return {begin, textEnd, end};
}

// The name of a "[name]" header line; nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// Where a key of a section is, or where it would go.
struct Location {
  bool sectionFound = false;
  // The value runs from after the "=" and its following blanks to the end of the line's text.
  std::optional<std::size_t> valueBegin;
  std::size_t valueEnd = 0;
  // Just after the section's last key line, or after its header when it has no key line.
  std::size_t insertAt = 0;
};

Location Locate(std::string_view content, std::string_view section, std::string_view key) {
  Location location;
  bool inSection = false;
  const std::size_t firstLine =
      content.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  for (std::size_t pos = firstLine; pos < content.size();) {
    const Line line = LineAt(content, pos);
    pos = line.end;
    const std::string_view text = content.substr(line.begin, line.textEnd - line.begin);
    if (const std::optional<std::string_view> name = SectionName(text)) {
      if (inSection) break;  // only the first matching section counts
      inSection = SameName(*name, section);
      if (inSection) {
        location.sectionFound = true;
        location.insertAt = line.end;
      }
      continue;
    }
    const std::size_t equals = text.find('=');
    if (!inSection || equals == npos) continue;
    location.insertAt = line.end;
    if (SameName(Trim(text.substr(0, equals)), key)) {
      const std::size_t valueStart = text.find_first_not_of(kBlanks, equals + 1);
      location.valueBegin = line.begin + (valueStart == npos ? text.size() : valueStart);
      location.valueEnd = line.textEnd;
      return location;
    }
  }
  return location;
}

std::string_view LineEnding(std::string_view content) {
  const std::size_t newline = content.find('\n');
  return newline != npos && newline > 0 && content[newline - 1] == '\r' ? "\r\n" : "\n";
}

// Ends an unfinished last line. One that ends in a lone "\r" already reads as ended there.
void EndLastLine(std::string& text, std::string_view eol) {
  if (text.empty() || text == kUtf8ByteOrderMark || text.back() == '\n') return;
  text.append(text.back() == '\r' ? "\n" : eol);
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view content, std::string_view section,
                                        std::string_view key) {
  const Location location = Locate(content, section, key);
  if (!location.valueBegin) return std::nullopt;
  const std::string_view raw =
      content.substr(*location.valueBegin, location.valueEnd - *location.valueBegin);
  return std::string(Unquote(Trim(raw)));
}

std::string SetIniValue(std::string_view content, std::string_view section, std::string_view key,
                        std::string_view value) {
  const Location location = Locate(content, section, key);
  const std::string_view eol = LineEnding(content);
  std::string result;
  if (location.valueBegin) {
    result.append(content.substr(0, *location.valueBegin));
    result.append(value);
    result.append(content.substr(location.valueEnd));
  } else if (location.sectionFound) {
    result.append(content.substr(0, location.insertAt));
    EndLastLine(result, eol);
    result.append(key).append("=").append(value).append(eol);
    result.append(content.substr(location.insertAt));
  } else {
    result.append(content);
    EndLastLine(result, eol);
    result.append("[").append(section).append("]").append(eol);
    result.append(key).append("=").append(value).append(eol);
  }
  return result;
}

}  // namespace tavorin
