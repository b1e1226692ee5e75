// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// Feeds arbitrary bytes to the win.ini reader, writer and integer conversion, as a file's content
// and as a value, and stops at the first broken promise.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "IniText.h"
#include "ProfileInteger.h"
#include "TextEncoding.h"

namespace {

using tavorin::FindIniValue;
using tavorin::SetIniValue;

// The fuzz input as the whole profile file.
class ContentProfile : public tavorin::ProfileFile {
 public:
  explicit ContentProfile(std::string_view content) : content_(content) {}
  std::optional<std::string> ReadText(std::string_view section,
                                      std::string_view key) const override {
    return FindIniValue(content_, section, key);
  }
  bool WriteTexts(std::string_view, std::span<const tavorin::KeyText>) override { return false; }

 private:
  std::string_view content_;
};

void Require(bool promise) {
  if (!promise) std::abort();
}

constexpr std::string_view kKeys[] = {"CODEPAGE", "SND1", "SND2",       "COUNTDOWN",
                                      "SX",       "SY",   "HANGULMODE", "ALWAYTOP"};

// Whatever the content, setting one key leaves every other line as it was: the bytes taken
// away all come from a single line.
void RequireOneLineChanged(std::string_view before, std::string_view after) {
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
         before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
    ++suffix;
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  Require(removed.find('\n') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // A number reads back from its own decimal text.
  if (const std::optional<std::int32_t> number = tavorin::ParseProfileInteger(input))
    Require(tavorin::ParseProfileInteger(std::to_string(*number)) == number);

  // Text read from a file is stored back as the very same bytes, in its encoding.
  if (const std::optional<tavorin::DecodedText> decoded = tavorin::DecodeText(input))
    Require(tavorin::EncodeText(decoded->text, decoded->encoding) == input);
  // A file's start cut anywhere past its byte-order mark still reads, and as the start of the
  // whole file's text.
  if (const std::optional<tavorin::DecodedText> whole = tavorin::DecodeText(input)) {
    const std::optional<tavorin::DecodedText> start =
        tavorin::DecodeText(input.substr(0, std::max<std::size_t>(2, input.size() / 2)), true);
    Require(start && whole->text.starts_with(start->text));
  }

  const ContentProfile profile(input);
  for (const std::string_view key : kKeys) tavorin::ReadProfileInteger(profile, "tavorin", key, 7);

  // A written value reads back, and writing a second key keeps the first.
  const std::string withLeft = SetIniValue(input, "tavorin", "SX", "-123");
  Require(FindIniValue(withLeft, "tavorin", "SX") == "-123");
  RequireOneLineChanged(input, withLeft);
  for (const std::string_view key : kKeys)
    if (key != "SX")
      Require(FindIniValue(withLeft, "tavorin", key) == FindIniValue(input, "tavorin", key));
  const std::string withTop = SetIniValue(withLeft, "tavorin", "SY", "45");
  Require(FindIniValue(withTop, "tavorin", "SY") == "45");
  Require(FindIniValue(withTop, "tavorin", "SX") == "-123");
  RequireOneLineChanged(withLeft, withTop);
  return 0;
}
