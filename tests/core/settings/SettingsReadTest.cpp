// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "IniFile.h"
#include "ScratchFolder.h"
#include "Settings.h"

namespace tavorin {
namespace {

// Each value as the program holds it, Booleans as 0 or 1, for one table of expectations.
std::int64_t ValueOf(const StoredSettings& s, const std::string& key) {
  // Booleans convert to 0 or 1. An unknown key fails the test and returns 0.
  if (key == "SX") return s.Left;
  if (key == "SY") return s.Top;
  if (key == "COUNTDOWN") return s.CountdownStart;
  if (key == "SND1") return s.SystemSoundOn;
  if (key == "SND2") return s.AlertSoundOn;
  if (key == "HANGULMODE") return s.HangulMode;
  if (key == "ALWAYTOP") return s.AlwaysOnTop;
  ADD_FAILURE() << "no such setting: " << key;
  return 0;
}

// The complete win.ini text, the key to inspect and the value expected after reading.
struct ReadCase {
  const char* what;
  std::string winIni;
  const char* key;
  std::int64_t expected;
};

// Values that are rejected fall back to the defaults: SX 250, SY 180, COUNTDOWN 300. So "2:00"
// reads as 300 because it is not parsed. Hex is read as 32 bits: $FFFFFFFF wraps to -1, while
// $100000000 falls back. The first 1023 characters are kept: 1022 zeros plus 7 is 1023 characters
// and gives 7, but one more zero pushes the 7 out and gives 0. COUNTDOWN is clamped to 0..599.
// Only the first matching section and key count.
const ReadCase kReadCases[] = {
    {"C-style hex", "[tavorin]\nSX=0x20\n", "SX", 32},
    {"blank before the value", "[tavorin]\nCOUNTDOWN= 120\n", "COUNTDOWN", 120},
    {"leading space kept by quotes", "[tavorin]\nCOUNTDOWN=\" 120\"\n", "COUNTDOWN", 120},
    {"minutes and seconds", "[tavorin]\nCOUNTDOWN=2:00\n", "COUNTDOWN", 300},
    {"word true", "[tavorin]\nHANGULMODE=true\n", "HANGULMODE", 1},
    {"word no", "[tavorin]\nALWAYTOP=no\n", "ALWAYTOP", 1},
    {"word yes", "[tavorin]\nSND2=yes\n", "SND2", 0},
    {"two is true", "[tavorin]\nSND1=2\n", "SND1", 1},
    {"minus one is true", "[tavorin]\nSND1=-1\n", "SND1", 1},
    {"hex ten is true", "[tavorin]\nSND1=0x10\n", "SND1", 1},
    {"hex zero is false", "[tavorin]\nHANGULMODE=0x0\n", "HANGULMODE", 0},
    {"largest hex", "[tavorin]\nSX=$FFFFFFFF\n", "SX", -1},
    {"hex beyond 32 bits", "[tavorin]\nSX=$100000000\n", "SX", 250},
    {"hex leading zeros", "[tavorin]\nSX=$000000001\n", "SX", 1},
    {"largest positive hex", "[tavorin]\nSX=$7FFFFFFF\n", "SX", 2147483647},
    {"smallest negative hex", "[tavorin]\nSX=$80000000\n", "SX", -2147483648},
    {"lower-case hex", "[tavorin]\nSX=$1f\n", "SX", 31},
    {"dollar hex", "[tavorin]\nSX=$1F\n", "SX", 31},
    {"0x alone", "[tavorin]\nSX=0x\n", "SX", 250},
    {"dollar alone", "[tavorin]\nSX=$\n", "SX", 250},
    {"sign before 0x", "[tavorin]\nSX=-0x10\n", "SX", 250},
    {"sign before dollar", "[tavorin]\nSX=-$10\n", "SX", 250},
    {"space before dollar", "[tavorin]\nSX=\" $10\"\n", "SX", 16},
    {"space before 0x", "[tavorin]\nSX=\" 0x10\"\n", "SX", 250},
    {"one past the largest", "[tavorin]\nSX=2147483648\n", "SX", 250},
    {"largest", "[tavorin]\nSX=2147483647\n", "SX", 2147483647},
    {"smallest", "[tavorin]\nSX=-2147483648\n", "SX", -2147483648},
    {"one below the smallest", "[tavorin]\nSX=-2147483649\n", "SX", 250},
    {"many digits", "[tavorin]\nSX=99999999999999999999\n", "SX", 250},
    {"negative", "[tavorin]\nSX=-40\n", "SX", -40},
    {"plus sign", "[tavorin]\nSY=+7\n", "SY", 7},
    {"two signs", "[tavorin]\nSY=+-7\n", "SY", 180},
    {"sign alone", "[tavorin]\nSY=-\n", "SY", 180},
    {"trailing garbage", "[tavorin]\nSY=12abc\n", "SY", 180},
    {"trailing blank inside quotes", "[tavorin]\nSY=\"12 \"\n", "SY", 180},
    {"inner blank", "[tavorin]\nSY=1 2\n", "SY", 180},
    {"empty", "[tavorin]\nSY=\n", "SY", 180},
    {"double quotes", "[tavorin]\nSY=\"40\"\n", "SY", 40},
    {"single quotes", "[tavorin]\nSY='40'\n", "SY", 40},
    {"unmatched quotes", "[tavorin]\nSY=\"40'\n", "SY", 180},
    {"names in other case", "[TAVORIN]\nsy=40\n", "SY", 40},
    {"blanks around names", "  [ tavorin ]  \n \tSY \t= 40 \t\n", "SY", 40},
    {"CRLF lines", "[other]\r\nSY=1\r\n[tavorin]\r\nSY=40\r\n", "SY", 40},
    {"UTF-8 byte-order mark before the section", "\xEF\xBB\xBF[tavorin]\nSY=40\n", "SY", 40},
    {"byte-order mark not at the start", "[a]\n\xEF\xBB\xBF[tavorin]\nSY=40\n", "SY", 180},
    {"first of two keys", "[tavorin]\nSY=1\nSY=2\n", "SY", 1},
    {"first of two sections", "[tavorin]\nSY=1\n[tavorin]\nSY=2\n", "SY", 1},
    {"only the first section is searched", "[tavorin]\nSX=1\n[tavorin]\nSY=2\n", "SY", 180},
    {"key of another section", "[other]\nSY=40\n[tavorin]\n", "SY", 180},
    {"key before any section", "SY=40\n[tavorin]\n", "SY", 180},
    {"1023 characters taken", "[tavorin]\nSY=" + std::string(1022, '0') + "7\n", "SY", 7},
    {"1024th character dropped", "[tavorin]\nSY=" + std::string(1023, '0') + "7\n", "SY", 0},
    {"garbage past 1023 ignored", "[tavorin]\nSY=" + std::string(1023, '0') + "x\n", "SY", 0},
    {"countdown in range", "[tavorin]\nCOUNTDOWN=599\n", "COUNTDOWN", 599},
    {"countdown above range", "[tavorin]\nCOUNTDOWN=600\n", "COUNTDOWN", 599},
    {"countdown below range", "[tavorin]\nCOUNTDOWN=-5\n", "COUNTDOWN", 0},
};

// All cases share one path, and each case overwrites it.
TEST(SettingsRead, ConvertsEachKeyTextOrFallsBackToItsDefault) {
  ScratchFolder folder;
  const auto path = folder.Path() / "win.ini";
  for (const ReadCase& c : kReadCases) {
    WriteBytes(path, c.winIni);
    // Each case builds a new IniFile, so nothing read in an earlier case carries over.
    EXPECT_EQ(ValueOf(ReadStoredSettings(IniFile(path)), c.key), c.expected) << c.what;
  }
}

// The defaults are Left 250, Top 180 and CountdownStart 300, with both sounds off and HangulMode
// and AlwaysOnTop on.
TEST(SettingsRead, EveryDefaultWhenThereIsNothingToRead) {
  ScratchFolder folder;
  const auto path = folder.Path() / "win.ini";
  // Neither this file nor its folder exists.
  const std::filesystem::path nothingThere = folder.Path() / "missing" / "win.ini";
  const struct {
    const char* what;
    std::filesystem::path file;
    // Runs before the read. Cases run in order, and each one clears whatever the previous case
    // left at `path`.
    void (*prepare)(const std::filesystem::path&);
  } cases[] = {
      {"no file", nothingThere, [](const auto&) {}},
      {"empty file", path, [](const auto& p) { WriteBytes(p, ""); }},
      {"no tavorin section", path, [](const auto& p) { WriteBytes(p, "[other]\nSX=1\n"); }},
      {"a folder named win.ini", path,
       [](const auto& p) {
         // Removes the plain file left by the previous case, so a directory can take its name.
         std::filesystem::remove(p);
         std::filesystem::create_directory(p);
       }},
      // Opening a pipe for reading would wait for a writer.
      {"a pipe with no writer", path,
       [](const auto& p) {
         // remove_all, because the previous case left a directory at this path.
         std::filesystem::remove_all(p);
         ::mkfifo(p.c_str(), 0600);
       }},
      {"an endless device behind a link", path,
       [](const auto& p) {
         std::filesystem::remove_all(p);
         // /dev/zero never ends, so reading it to its end would not finish. Every default is still
         // expected.
         std::filesystem::create_symlink("/dev/zero", p);
       }},
  };
  for (const auto& c : cases) {
    // Each case's prepare step relies on what the previous case left at the shared path.
    c.prepare(c.file);
    const StoredSettings s = ReadStoredSettings(IniFile(c.file));
    EXPECT_EQ(s.Left, 250) << c.what;
    EXPECT_EQ(s.Top, 180) << c.what;
    EXPECT_EQ(s.CountdownStart, 300) << c.what;
    EXPECT_FALSE(s.SystemSoundOn) << c.what;
    EXPECT_FALSE(s.AlertSoundOn) << c.what;
    EXPECT_TRUE(s.HangulMode) << c.what;
    EXPECT_TRUE(s.AlwaysOnTop) << c.what;
  }
}

}  // namespace
}  // namespace tavorin
