/*
 * Checks how WriteStoredSettings stores settings, through IniFile on real files in a scratch
 * folder and through FakeProfileFile to watch each write. Read-then-write round trips show the
 * defaults a missing file yields and how read values come back. Fixed StoredSettings written over
 * varied file texts show that only the section's values change. Missing keys follow the section's
 * last key in the fixed order CODEPAGE, SND1, SND2, COUNTDOWN, SX, SY, HANGULMODE, ALWAYTOP, and
 * the file's own line endings are reused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FakeProfileFile.h"
#include "IniFile.h"
#include "ScratchFolder.h"
#include "Settings.h"

namespace tavorin {
namespace {

// Neither the config folder nor the file exists, so the read yields the defaults seen in the
// expected text (COUNTDOWN=300, SX=250, SY=180) and the write has to create the folder as well; a
// new file gets bare LF endings.
TEST(SettingsWrite, FirstCloseCreatesFolderFileAndSectionWithKeysInWriteOrder) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "config" / "win.ini";
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  EXPECT_EQ(ReadBytes(path),
            "[tavorin]\nCODEPAGE=9\nSND1=0\nSND2=0\nCOUNTDOWN=300\nSX=250\nSY=180\n"
            "HANGULMODE=1\nALWAYTOP=1\n");
}

TEST(SettingsWrite, ChangesOnlyTheValuesAndAddsMissingKeysAfterTheSectionsLastKey) {
  StoredSettings settings;
  settings.Left = -40;
  settings.Top = 12;
  settings.CountdownStart = 120;
  settings.SystemSoundOn = true;
  settings.AlertSoundOn = false;
  settings.HangulMode = false;
  settings.AlwaysOnTop = true;
  // In the first case "sx = 12   " under [Tavorin] is matched despite case and padding, so only
  // its value becomes -40 while [fonts]' SX=5 stays. Quotes around 45 vanish, and the new keys go
  // after CountDown, ahead of the blank lines. CODEPAGE=9 appears in every expected text although
  // the test never sets it.
  const struct {
    const char* what;
    std::string before;
    std::string after;
  } cases[] = {
      {"CRLF file shared with other programs",
       "; shared settings\r\n[fonts]\r\nSX=5\r\n\r\n[Tavorin]\r\nsx = 12   \r\n"
       "UNKNOWN=keep me\r\n; a comment\r\nCountDown=\"45\"\r\n\r\n\r\n[sound]\r\nbeep=1\r\n",
       "; shared settings\r\n[fonts]\r\nSX=5\r\n\r\n[Tavorin]\r\nsx = -40\r\n"
       "UNKNOWN=keep me\r\n; a comment\r\nCountDown=120\r\nCODEPAGE=9\r\nSND1=1\r\nSND2=0\r\n"
       "SY=12\r\nHANGULMODE=0\r\nALWAYTOP=1\r\n\r\n\r\n[sound]\r\nbeep=1\r\n"},
      {"no section, no final line ending", "[other]\nx=1",
       "[other]\nx=1\n[tavorin]\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSX=-40\nSY=12\n"
       "HANGULMODE=0\nALWAYTOP=1\n"},
      {"every key present, last line without line ending",
       "[tavorin]\nALWAYTOP=0\nSX=1\nSY=2\nCOUNTDOWN=3\nHANGULMODE=1\nSND2=1\nSND1=0\nCODEPAGE=949",
       "[tavorin]\nALWAYTOP=1\nSX=-40\nSY=12\nCOUNTDOWN=120\nHANGULMODE=0\nSND2=0\nSND1=1\n"
       "CODEPAGE=9"},
      {"CRLF file whose last line ends in a lone CR", "[tavorin]\r\nOTHER=keep\r",
       "[tavorin]\r\nOTHER=keep\r\nCODEPAGE=9\r\nSND1=1\r\nSND2=0\r\nCOUNTDOWN=120\r\n"
       "SX=-40\r\nSY=12\r\nHANGULMODE=0\r\nALWAYTOP=1\r\n"},
      {"section header is the last line", "[a]\nk=v\n[tavorin]",
       "[a]\nk=v\n[tavorin]\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSX=-40\nSY=12\n"
       "HANGULMODE=0\nALWAYTOP=1\n"},
      {"empty section before another", "[tavorin]\n\n[next]\nk=v\n",
       "[tavorin]\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSX=-40\nSY=12\nHANGULMODE=0\n"
       "ALWAYTOP=1\n\n[next]\nk=v\n"},
      {"second section of the same name untouched", "[tavorin]\nSX=1\n[tavorin]\nSY=2\n",
       "[tavorin]\nSX=-40\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSY=12\nHANGULMODE=0\n"
       "ALWAYTOP=1\n[tavorin]\nSY=2\n"},
  };
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // One path serves every case: each case rewrites the file before a fresh IniFile writes to it,
  // so no case sees an earlier case's result.
  for (const auto& c : cases) {
    WriteBytes(path, c.before);
    IniFile file(path);
    WriteStoredSettings(file, settings);
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
  }
}

TEST(SettingsWrite, ValuesReadAreWrittenBackInPlainForm) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // CODEPAGE=77 and SND1=2 come back as 9 and 1, and SY=0x20 as 32. The written text holds the
  // settled values in decimal, the existing keys keep their order, and the missing ones are
  // appended.
  WriteBytes(path, "[tavorin]\nCODEPAGE=77\nSND1=2\nSX=-40\nSY=0x20\n");
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  EXPECT_EQ(ReadBytes(path),
            "[tavorin]\nCODEPAGE=9\nSND1=1\nSX=-40\nSY=32\nSND2=0\nCOUNTDOWN=300\n"
            "HANGULMODE=1\nALWAYTOP=1\n");
}

TEST(SettingsWrite, KeepsTheFilesPermissions) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\n");
  ::chmod(path.c_str(), 0640);
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Masking with 07777 compares only the permission bits, not the file-type bits of st_mode.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A directory at the file's path makes the write throw. The message names only the base name
// win.ini, and afterwards the directory is still there and empty and is the only entry in the
// scratch folder, so nothing is left beside it.
TEST(SettingsWrite, FolderInPlaceOfTheFileFailsWithTheFilesNameAndLeavesNothingBehind) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  std::filesystem::create_directory(path);
  IniFile file(path);
  try {
    WriteStoredSettings(file, ReadStoredSettings(file));
    ADD_FAILURE() << "the write succeeded";
  } catch (const SettingsWriteError& error) {
    EXPECT_STREQ(error.what(), "Unable to write to win.ini");
  }
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(std::filesystem::is_empty(path));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 1);
}

// FakeProfileFile refuses any write whose keys include COUNTDOWN. CODEPAGE, SND1 and SND2 are
// still written, so they go in writes that leave COUNTDOWN out, and the refusal stops the keys
// after it with a SettingsWriteError.
TEST(SettingsWrite, FailedKeyStopsTheWritesWithTheEarlierKeysWritten) {
  FakeProfileFile file;
  file.refusedKey = "COUNTDOWN";
  StoredSettings settings;
  EXPECT_THROW(WriteStoredSettings(file, settings), SettingsWriteError);
  EXPECT_EQ(file.writtenKeys, (std::vector<std::string>{"CODEPAGE", "SND1", "SND2"}));
}

}  // namespace
}  // namespace tavorin
