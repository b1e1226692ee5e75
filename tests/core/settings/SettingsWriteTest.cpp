// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "AnotherUser.h"
#include "FakeProfileFile.h"
#include "IniFile.h"
#include "ScratchFolder.h"
#include "Settings.h"

namespace tavorin {
namespace {

// With no file and no configuration folder, reading yields the default settings and writing them
// creates both. The expected bytes fix the section name in lowercase, LF line endings, and the key
// order CODEPAGE, SND1, SND2, COUNTDOWN, SX, SY, HANGULMODE, ALWAYTOP.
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
  // Each field differs from what the starting files hold, so every key is visibly rewritten. Left
  // becomes SX, Top becomes SY, CountdownStart becomes COUNTDOWN, SystemSoundOn becomes SND1 and
  // AlertSoundOn becomes SND2, and a negative Left is written with its sign.
  StoredSettings settings;
  settings.Left = -40;
  settings.Top = 12;
  settings.CountdownStart = 120;
  settings.SystemSoundOn = true;
  settings.AlertSoundOn = false;
  settings.HangulMode = false;
  settings.AlwaysOnTop = true;
  // The cases pin down several rules. Section and key names match without regard to case. A found
  // key keeps its spelling and place, and only its value, with any spaces or quotes around it, is
  // replaced. Unknown keys and comments stay. Missing keys go right after the section's last key
  // line, ahead of blank lines, and use the file's own line ending.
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
      {"UTF-8 byte-order mark kept before the section it starts",
       "\xEF\xBB\xBF[tavorin]\r\nSX=1\r\n",
       "\xEF\xBB\xBF[tavorin]\r\nSX=-40\r\nCODEPAGE=9\r\nSND1=1\r\nSND2=0\r\nCOUNTDOWN=120\r\n"
       "SY=12\r\nHANGULMODE=0\r\nALWAYTOP=1\r\n"},
      {"file holding only a byte-order mark", "\xEF\xBB\xBF",
       "\xEF\xBB\xBF[tavorin]\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSX=-40\nSY=12\n"
       "HANGULMODE=0\nALWAYTOP=1\n"},
      {"empty value", "[tavorin]\nSY=\n",
       "[tavorin]\nSY=12\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSX=-40\nHANGULMODE=0\n"
       "ALWAYTOP=1\n"},
      {"second section of the same name untouched", "[tavorin]\nSX=1\n[tavorin]\nSY=2\n",
       "[tavorin]\nSX=-40\nCODEPAGE=9\nSND1=1\nSND2=0\nCOUNTDOWN=120\nSY=12\nHANGULMODE=0\n"
       "ALWAYTOP=1\n[tavorin]\nSY=2\n"},
  };
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // Each case overwrites the same file and opens a fresh IniFile. This ensures no state from the
  // previous case is carried over.
  for (const auto& c : cases) {
    WriteBytes(path, c.before);
    IniFile file(path);
    WriteStoredSettings(file, settings);
    EXPECT_EQ(ReadBytes(path), c.after) << c.what;
  }
}

// Values are normalised as they are read. CODEPAGE=77 is written back as 9 and SND1=2 as 1, while
// SY=0x20 is taken as hexadecimal and written as 32. The five keys the file lacks follow SY with
// their defaults.
TEST(SettingsWrite, ValuesReadAreWrittenBackInPlainForm) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nCODEPAGE=77\nSND1=2\nSX=-40\nSY=0x20\n");
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  EXPECT_EQ(ReadBytes(path),
            "[tavorin]\nCODEPAGE=9\nSND1=1\nSX=-40\nSY=32\nSND2=0\nCOUNTDOWN=300\n"
            "HANGULMODE=1\nALWAYTOP=1\n");
}

// The mode set before the write must survive it. Masking with 07777 keeps only the permission,
// setuid, setgid and sticky bits, dropping the file-type bits that st_mode also holds.
TEST(SettingsWrite, KeepsTheFilesPermissions) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\n");
  ::chmod(path.c_str(), 0640);
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The file every copy of the program locks while it writes win.ini. It stays, empty.
constexpr const char* kLockName = ".win.ini.lock";

// A folder standing at the file's path makes the write throw. The message names only the file, not
// the whole path.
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
  // The folder is neither removed nor filled. The scratch folder then holds only the lock file and
  // the folder itself, with no temporary file left over.
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_TRUE(std::filesystem::is_empty(path));
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{kLockName, "win.ini"}));
}

// Reads the settings from the path and writes them straight back, expecting SettingsWriteError.
// `what` labels the failure when the write succeeds or throws something else.
void ExpectWriteRefused(const std::filesystem::path& path, const char* what) {
  IniFile file(path);
  EXPECT_THROW(WriteStoredSettings(file, ReadStoredSettings(file)), SettingsWriteError) << what;
}

// Lowers, while it lives, the effective capabilities that let root write and search any file, so
// that a run as root meets permissions as any user does. Without them nothing changes.
class WithoutOverrideRights {
 public:
  // capget fills the two 32-bit data words that version 3 uses. Only word 0 needs changing, since
  // CAP_DAC_OVERRIDE is bit 1 and CAP_DAC_READ_SEARCH is bit 2.
  WithoutOverrideRights() {
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct lowered[2];
    std::memcpy(lowered, saved_, sizeof lowered);
    // Only the effective set is cleared and the permitted set is kept. That lets the destructor
    // raise the two capabilities again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header_, lowered);
  }
  // Puts back the sets captured by the constructor.
  ~WithoutOverrideRights() { ::syscall(SYS_capset, &header_, saved_); }
  // A copy would put the saved sets back a second time when it ends.
  WithoutOverrideRights(const WithoutOverrideRights&) = delete;
  WithoutOverrideRights& operator=(const WithoutOverrideRights&) = delete;

 private:
  // Pid 0 in the header makes capget and capset act on the calling thread.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2]{};
};

// Without the override rights, even a run as root cannot open a 0444 file for writing. The braces
// end the lowered rights before the checks that follow.
TEST(SettingsWrite, ReadOnlyFileIsLeftAsItWas) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  ::chmod(path.c_str(), 0444);
  {
    WithoutOverrideRights asAnyUser;
    ExpectWriteRefused(path, "mode 0444");
  }
  // The content is unchanged, and no temporary file is left next to the lock.
  EXPECT_EQ(ReadBytes(path), "[tavorin]\nSX=1\n");
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{kLockName, "win.ini"}));
}

// A pipe, and a link whose target is a character device, must both be refused.
TEST(SettingsWrite, ThingsThatAreNotRegularFilesAreNeverOverwritten) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    std::filesystem::file_type type;
  } cases[] = {
      {"pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, std::filesystem::file_type::fifo},
      {"device behind a link",
       [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); },
       std::filesystem::file_type::character},
  };
  for (const auto& c : cases) {
    // Clears the previous case's node, since mkfifo and create_symlink fail on an existing name.
    // For a link, remove deletes the link and not /dev/null.
    std::filesystem::remove(path);
    c.make(path);
    ExpectWriteRefused(path, c.what);
    // status follows the link, so the device case checks that /dev/null is still a character
    // device. The pipe case checks the pipe is still a pipe.
    EXPECT_EQ(std::filesystem::status(path).type(), c.type) << c.what;
    EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{kLockName, "win.ini"})) << c.what;
  }
}

// The lock path is made into a folder, a link to win.ini, and a pipe. Each of these must stop the
// write.
TEST(SettingsWrite, LockFileThatCannotBeOpenedMeansNoWrite) {
  // Another copy may be rewriting the file at this moment: a write without the lock could undo it.
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const auto lock = scratch.Path() / kLockName;
  const struct {
    const char* what;
    void (*make)(const std::filesystem::path&);
    std::filesystem::file_type type;
  } cases[] = {
      {"folder", [](const auto& p) { std::filesystem::create_directory(p); },
       std::filesystem::file_type::directory},
      {"link", [](const auto& p) { std::filesystem::create_symlink("win.ini", p); },
       std::filesystem::file_type::symlink},
      {"pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }, std::filesystem::file_type::fifo},
  };
  for (const auto& c : cases) {
    WriteBytes(path, "[tavorin]\nSX=1\n");
    // On the first round there is no lock yet, and remove then just returns false.
    std::filesystem::remove(lock);
    c.make(lock);
    ExpectWriteRefused(path, c.what);
    EXPECT_EQ(ReadBytes(path), "[tavorin]\nSX=1\n") << c.what;
    // symlink_status looks at the lock path itself, so a link is seen as a link and not as the
    // win.ini it points to.
    EXPECT_EQ(std::filesystem::symlink_status(lock).type(), c.type) << c.what;
  }
}

// A file of exactly `size` bytes: `start`, then comment lines, then `end` so that it finishes at
// `size`.
std::string PaddedTo(std::size_t size, const std::string& start, const std::string& end) {
  // The comment line takes exactly `filler` bytes: ";", filler − 2 x's, then "\n". For size 100, a
  // 20-byte start and a 10-byte end, that gives filler 70 with 68 x's. `filler` must be at least
  // 2, or the unsigned subtraction wraps.
  const std::size_t filler = size - start.size() - end.size();
  return start + ";" + std::string(filler - 2, 'x') + "\n" + end;
}

// kOver puts the file 64 bytes past the limit. Only the first kIniFileMaxBytes bytes are read.
TEST(SettingsWrite, FileTooLargeToReadWholeIsReadFromItsStartButNeverRewritten) {
  constexpr std::size_t kOver = kIniFileMaxBytes + 64;
  const struct {
    const char* what;
    std::string bytes;
    std::int32_t left;
    std::int32_t top;
  } cases[] = {
      // The section's values would shrink as they are written: the first part alone, rewritten,
      // would fit under the limit and lose the rest.
      {"long values at the start",
       PaddedTo(kOver, "[tavorin]\nSX=7\nSY=" + std::string(200, '0') + "9\n", "[end]\nk=v\n"), 7,
       9},
      // The limit falls inside "SY=1234": its first part would read as SY=12.
      {"key line cut by the limit",
       PaddedTo(kIniFileMaxBytes + 3, "[tavorin]\nSX=7\n", "SY=1234\n"), 7, 180},
  };
  // In the first case, 200 zeros followed by 9 read as SY=9. Writing SY=9 would shrink the file by
  // 200 bytes, so the rewrite would fit under the limit while dropping everything past it. In the
  // second case the file ends 3 bytes over the limit, so the 8-byte "SY=1234\n" is cut after
  // "SY=12". The cut line is ignored and Top keeps its default of 180.
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    const StoredSettings read = ReadStoredSettings(IniFile(path));
    EXPECT_EQ(read.Left, c.left) << c.what;
    EXPECT_EQ(read.Top, c.top) << c.what;
    ExpectWriteRefused(path, c.what);
    // Compared with == instead of EXPECT_EQ, so a failure prints no file larger than the limit.
    EXPECT_TRUE(ReadBytes(path) == c.bytes) << c.what;
  }
  // Sparse: the rest reads as zero bytes and takes no room on the disk.
  WriteBytes(path, "[tavorin]\nSX=7\n");
  // resize_file pads with zero bytes up to one byte past the limit.
  std::filesystem::resize_file(path, kIniFileMaxBytes + 1);
  EXPECT_EQ(ReadStoredSettings(IniFile(path)).Left, 7);
  ExpectWriteRefused(path, "one byte too many");
  EXPECT_EQ(std::filesystem::file_size(path), kIniFileMaxBytes + 1);
  // The 16 bytes are the 15 written characters plus the first padding byte. Counting the NUL needs
  // the length-taking string constructor.
  EXPECT_EQ(ReadBytes(path).substr(0, 16), std::string("[tavorin]\nSX=7\n\0", 16));
}

// The link text is relative to the configuration folder. second-link in dotfiles points on to
// win.ini in the same folder, so the third case goes through two links.
TEST(SettingsWrite, LinkStaysAndTheFileItPointsToIsReplacedInItsOwnFolder) {
  const struct {
    const char* what;
    const char* linkText;  // from the configuration folder
    bool targetExists;
  } cases[] = {
      {"relative link into a dotfiles folder", "../dotfiles/win.ini", true},
      {"dangling link", "../dotfiles/win.ini", false},
      {"link to a link", "../dotfiles/second-link", true},
  };
  for (const auto& c : cases) {
    ScratchFolder scratch;
    const auto config = scratch.Path() / "config";
    const auto dotfiles = scratch.Path() / "dotfiles";
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(dotfiles);
    std::filesystem::create_symlink("win.ini", dotfiles / "second-link");
    // In the dangling case the target does not exist. The write must create it in dotfiles with
    // only the tavorin section.
    if (c.targetExists) WriteBytes(dotfiles / "win.ini", "[other]\nk=v\n");
    std::filesystem::create_symlink(c.linkText, config / "win.ini");

    IniFile file(config / "win.ini");
    WriteStoredSettings(file, ReadStoredSettings(file));

    ASSERT_TRUE(std::filesystem::is_symlink(config / "win.ini")) << c.what;
    // The link keeps its exact text, meaning it was not replaced by a regular file.
    EXPECT_EQ(std::filesystem::read_symlink(config / "win.ini"), c.linkText) << c.what;
    EXPECT_TRUE(std::filesystem::is_symlink(dotfiles / "second-link")) << c.what;
    EXPECT_EQ(ReadBytes(dotfiles / "win.ini"),
              std::string(c.targetExists ? "[other]\nk=v\n" : "") +
                  "[tavorin]\nCODEPAGE=9\nSND1=0\nSND2=0\nCOUNTDOWN=300\nSX=250\nSY=180\n"
                  "HANGULMODE=1\nALWAYTOP=1\n")
        << c.what;
    // Nothing is left in the configuration folder but the link. The lock file is made beside the
    // file the links lead to.
    EXPECT_EQ(Names(config), std::vector<std::string>{"win.ini"}) << c.what;
    EXPECT_EQ(Names(dotfiles), (std::vector<std::string>{kLockName, "second-link", "win.ini"}))
        << c.what;
  }
}

// A link naming itself never resolves, so the write is refused and the link stays a link.
TEST(SettingsWrite, LinkThatLeadsRoundInACircleIsRefused) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  std::filesystem::create_symlink("win.ini", path);
  ExpectWriteRefused(path, "link to itself");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// A process id that no process has: a child's, once it has ended and been reaped.
pid_t EndedProcessId() {
  // The child calls _exit, which skips atexit handlers and stdio flushing. This stops the forked
  // copy of the test runner from flushing or tearing down anything.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // waitpid has reaped the child, so its id belongs to no process at the moment this returns.
  return child;
}

// Temporary names have the form ".win.ini.tmp-<pid>-<digits>". Those whose pid belongs to an ended
// process are removed, whatever their content, even when empty.
TEST(SettingsWrite, LeftoversOfOurOwnInterruptedWritesGoAtTheNextWrite) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const std::string ended = std::to_string(EndedProcessId());
  // The parent of the test process is still running, so a temporary name carrying its pid must be
  // kept.
  const std::string running = std::to_string(::getppid());
  const std::vector<std::string> kept = {
      ".win.ini.tmp-" + running + "-0",    // a write in progress in another program
      ".win.ini.tmp-" + ended + "-x",      // not a name we give
      ".win.ini.tmp-" + ended + "-0.bak",  // nor this
      ".other.ini.tmp-" + ended + "-0",    // another file's
      "win.ini.tmp-" + ended + "-0",       // not hidden
  };
  for (const std::string& name : kept) WriteBytes(scratch.Path() / name, "keep");
  WriteBytes(scratch.Path() / (".win.ini.tmp-" + ended + "-0"), "[tavorin]\nSX=1");
  WriteBytes(scratch.Path() / (".win.ini.tmp-" + ended + "-17"), "");

  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));

  // Only the two leftovers with the ended pid and a number suffix disappear. Names is compared
  // against a sorted list.
  std::vector<std::string> expected = kept;
  expected.push_back("win.ini");
  expected.push_back(kLockName);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(scratch.Path()), expected);
}

// FakeProfileFile records the keys of each write. All eight must arrive in a single write and in
// the order shown.
TEST(SettingsWrite, EightKeysGoInOneWriteInTheirOrderAndARefusedWriteSetsNone) {
  FakeProfileFile file;
  WriteStoredSettings(file, StoredSettings{});
  EXPECT_EQ(file.writtenKeys, (std::vector<std::string>{"CODEPAGE", "SND1", "SND2", "COUNTDOWN",
                                                        "SX", "SY", "HANGULMODE", "ALWAYTOP"}));
  FakeProfileFile refusing;
  // COUNTDOWN is the fourth key. An empty `values` shows that the three keys before it were not
  // stored either.
  refusing.refusedKey = "COUNTDOWN";
  EXPECT_THROW(WriteStoredSettings(refusing, StoredSettings{}), SettingsWriteError);
  EXPECT_TRUE(refusing.values.empty());
}

// The 27 bytes of text plus the x's and "\n" make the file 39 bytes under the limit. The write
// adds CODEPAGE, SND1, SND2, COUNTDOWN, SY, HANGULMODE and ALWAYTOP, 70 bytes in all, so it ends
// 31 bytes over the limit. The first three keys alone, 25 bytes, would have fit.
TEST(SettingsWrite, CloseThatWouldPassTheSizeLimitLeavesTheFileExactlyAsItWas) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // A few bytes under the limit: the first keys would still fit, the whole section does not.
  std::string old = "[tavorin]\nSX=1\n[padding]\nk=";
  old += std::string(kIniFileMaxBytes - old.size() - 40, 'x') + "\n";
  WriteBytes(path, old);
  ExpectWriteRefused(path, "section that does not fit");
  // The content is byte for byte the same, and no temporary file remains.
  EXPECT_TRUE(ReadBytes(path) == old);
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{kLockName, "win.ini"}));
}

// A second hard link shares the file's content. Replacing win.ini would have split the two names
// apart, so the write is refused.
TEST(SettingsWrite, HardLinkedFileIsRefusedAndEveryNameKeepsTheSameContent) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  std::filesystem::create_hard_link(path, scratch.Path() / "backup.ini");
  ExpectWriteRefused(path, "second hard link");
  EXPECT_EQ(ReadBytes(path), "[tavorin]\nSX=1\n");
  // Both names still point at one file.
  EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
}

TEST(SettingsWrite, CloseByRootLeavesTheFileToItsOwnerAndGroup) {
  // Only root can hand the file to another uid, so the test is skipped for other users.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  constexpr uid_t kUser = 12345;
  constexpr gid_t kGroup = 12346;
  ASSERT_EQ(::chown(path.c_str(), kUser, kGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  IniFile file(path);
  WriteStoredSettings(file, ReadStoredSettings(file));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // After root's write, the file still has its owner, its group and its 0600 mode, and it holds
  // the new keys.
  EXPECT_EQ(info.st_uid, kUser);
  EXPECT_EQ(info.st_gid, kGroup);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_NE(ReadBytes(path).find("CODEPAGE=9"), std::string::npos);
}

// Root's Close in a user's configuration folder (the user's HOME kept through sudo).
TEST(SettingsWrite, CloseByRootInAUsersFolderWritesNothingTheUserCouldNot) {
  // AnotherUser::Nobody returns nothing unless the test runs as root and the user nobody exists.
  const std::optional<AnotherUser> user = AnotherUser::Nobody();
  if (!user) GTEST_SKIP() << "needs root and the user nobody";
  constexpr uid_t kThirdUser = 12345;
  const struct {
    const char* what;
    // Makes the case in the user's folder; the win.ini that root's Close writes.
    std::filesystem::path (*make)(const UsersFolder&);
    // A file root's Close must leave as it is, or a name it must not make.
    const char* watched;
    // Watched paths are relative to the scratch folder. An empty watchedBytes means the name must
    // not exist after the refused write.
    std::optional<std::string> watchedBytes;
  } cases[] = {
      {"the user's link to a file of root's",
       [](const UsersFolder& folder) {
         WriteBytes(folder.scratch.Path() / "roots.ini", "[root]\n");
         std::filesystem::create_symlink(folder.scratch.Path() / "roots.ini",
                                         folder.path / "win.ini");
         folder.Give(folder.path / "win.ini");
         return folder.path / "win.ini";
       },
       "roots.ini", "[root]\n"},
      {"the user's own file that the user may not write",
       [](const UsersFolder& folder) {
         WriteBytes(folder.path / "win.ini", "[tavorin]\nSX=1\n");
         folder.Give(folder.path / "win.ini");
         ::chmod((folder.path / "win.ini").c_str(), 0444);
         return folder.path / "win.ini";
       },
       "user/win.ini", "[tavorin]\nSX=1\n"},
      {"a third user's link to a file of theirs that anyone may write",
       [](const UsersFolder& folder) {
         // The file can be written by anyone, and both it and the link belong to a third user.
         // Root's write must still refuse to write through a link the folder's user does not own.
         const auto theirs = folder.scratch.Path() / "theirs.ini";
         WriteBytes(theirs, "[theirs]\n");
         ::chmod(theirs.c_str(), 0666);
         ::chown(theirs.c_str(), kThirdUser, kThirdUser);
         std::filesystem::create_symlink(theirs, folder.path / "win.ini");
         ::lchown((folder.path / "win.ini").c_str(), kThirdUser, kThirdUser);
         return folder.path / "win.ini";
       },
       "theirs.ini", "[theirs]\n"},
      {"the user's link in place of the configuration folder, to a folder of root's",
       [](const UsersFolder& folder) {
         std::filesystem::create_directory(folder.scratch.Path() / "roots");
         std::filesystem::create_symlink(folder.scratch.Path() / "roots", folder.path / "config");
         folder.Give(folder.path / "config");
         // The configuration folder is a link to a folder of root's, so writing there must be
         // refused. No win.ini may appear in it.
         return folder.path / "config" / "win.ini";
       },
       "roots/win.ini", std::nullopt},
  };
  for (const auto& c : cases) {
    const UsersFolder folder(*user);
    const std::filesystem::path winIni = c.make(folder);
    ExpectWriteRefused(winIni, c.what);
    const std::filesystem::path watched = folder.scratch.Path() / c.watched;
    if (c.watchedBytes) {
      EXPECT_EQ(ReadBytes(watched), *c.watchedBytes) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(watched)) << c.what;
    }
  }
}

// Covers a missing file, a missing configuration folder, and a link to the user's file elsewhere.
// In each case root's write succeeds, and what it writes must end up with the user's uid and gid.
TEST(SettingsWrite, CloseByRootInAUsersFolderLeavesWhatItMakesToTheUser) {
  const std::optional<AnotherUser> user = AnotherUser::Nobody();
  if (!user) GTEST_SKIP() << "needs root and the user nobody";
  const struct {
    const char* what;
    std::filesystem::path (*make)(const UsersFolder&);
  } cases[] = {
      {"no win.ini yet", [](const UsersFolder& folder) { return folder.path / "win.ini"; }},
      {"no configuration folder yet",
       [](const UsersFolder& folder) { return folder.path / "config" / "win.ini"; }},
      {"the user's link to a file of theirs in another folder",
       [](const UsersFolder& folder) {
         std::filesystem::create_directory(folder.path / "dotfiles");
         folder.Give(folder.path / "dotfiles");
         WriteBytes(folder.path / "dotfiles" / "win.ini", "[other]\n");
         folder.Give(folder.path / "dotfiles" / "win.ini");
         std::filesystem::create_symlink("dotfiles/win.ini", folder.path / "win.ini");
         folder.Give(folder.path / "win.ini");
         return folder.path / "win.ini";
       }},
  };
  for (const auto& c : cases) {
    const UsersFolder folder(*user);
    const std::filesystem::path winIni = c.make(folder);
    IniFile byRoot(winIni);
    WriteStoredSettings(byRoot, ReadStoredSettings(byRoot));
    // stat follows links, so in the link case the checked file is the one in dotfiles.
    for (const std::filesystem::path& made : {winIni, winIni.parent_path()}) {
      struct stat info {};
      ASSERT_EQ(::stat(made.c_str(), &info), 0) << c.what << ": " << made;
      EXPECT_EQ(info.st_uid, user->uid) << c.what << ": " << made;
      EXPECT_EQ(info.st_gid, user->gid) << c.what << ": " << made;
    }
    // The user's own Close afterwards.
    const auto closeByUser = [&] {
      StoredSettings settings;
      settings.Left = 5;
      IniFile file(winIni);
      try {
        WriteStoredSettings(file, settings);
      } catch (const SettingsWriteError&) {
        return false;
      }
      return true;
    };
    EXPECT_EQ(user->Answer(closeByUser), true) << c.what << ": the user's Close failed";
    // The user's write of Left = 5 must have landed, proving root left nothing the user cannot
    // rewrite.
    EXPECT_NE(ReadBytes(winIni).find("SX=5\n"), std::string::npos) << c.what;
  }
}

// The UTF-16 bytes of the text, with the byte-order mark.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  // FE FF marks big-endian and FF FE little-endian. Each 16-bit unit is split into its two bytes,
  // so '[' (0x005B) becomes 00 5B big-endian and 5B 00 little-endian. Surrogate pairs pass through
  // as two separate units.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Expects SX=0x20 to read as 32 and SND1=1 as on. The missing keys must go inside the tavorin
// section, before [faces], with CRLF endings. The whole file must be written back in the same byte
// order with its mark.
TEST(SettingsWrite, Utf16FileIsReadAndWrittenInItsOwnEncodingAndByteOrder) {
  const std::u16string before =
      u"; \uC124\uC815\r\n[fonts]\r\nname=\uBC14\uD0D5\r\n[tavorin]\r\nSX=0x20\r\nSND1=1\r\n"
      u"[faces]\r\nsmile=\U0001F600\r\n";
  const std::u16string after =
      u"; \uC124\uC815\r\n[fonts]\r\nname=\uBC14\uD0D5\r\n[tavorin]\r\nSX=32\r\nSND1=1\r\n"
      u"CODEPAGE=9\r\nSND2=0\r\nCOUNTDOWN=300\r\nSY=180\r\nHANGULMODE=1\r\nALWAYTOP=1\r\n"
      u"[faces]\r\nsmile=\U0001F600\r\n";
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // Both byte orders run over the same text and are expected to give the same result.
  for (const bool bigEndian : {false, true}) {
    WriteBytes(path, Utf16Bytes(before, bigEndian));
    IniFile file(path);
    const StoredSettings read = ReadStoredSettings(file);
    EXPECT_EQ(read.Left, 32) << "big-endian " << bigEndian;
    EXPECT_TRUE(read.SystemSoundOn) << "big-endian " << bigEndian;
    WriteStoredSettings(file, read);
    EXPECT_TRUE(ReadBytes(path) == Utf16Bytes(after, bigEndian)) << "big-endian " << bigEndian;
  }
}

// The cases are a trailing odd byte, a big-endian DC00 with no high surrogate before it, and a
// little-endian D800 with nothing after it. None is valid UTF-16, so each write is refused and the
// bytes are left untouched.
TEST(SettingsWrite, FileThatIsNotTheUtf16ItsMarkPromisesIsLeftAsItWas) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"odd number of bytes", Utf16Bytes(u"[tavorin]\r\nSX=1\r\n", false) + "x"},
      {"lone low surrogate", Utf16Bytes(u"[tavorin]\r\nSX=1\r\n", true) + "\xDC\x00"},
      {"high surrogate at the end",
       Utf16Bytes(u"[tavorin]\r\nSX=1\r\n", false) + std::string("\x00\xD8", 2)},
  };
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  for (const auto& c : cases) {
    WriteBytes(path, c.bytes);
    ExpectWriteRefused(path, c.what);
    EXPECT_TRUE(ReadBytes(path) == c.bytes) << c.what;
  }
}

}  // namespace
}  // namespace tavorin
