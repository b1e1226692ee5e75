// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// win.ini shared by several copies of the program and by other programs, each a process of its
// own. tests/core/settings/shared_win_ini.sh runs these many more times, with the storage slowed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "FileLock.h"
#include "IniFile.h"
#include "IniText.h"
#include "ScratchFolder.h"
#include "Settings.h"

namespace tavorin {
namespace {

// How many rounds each test runs: a few in every test run, more through TAVORIN_SHARED_ROUNDS.
int Rounds(int usual) {
  const char* asked = std::getenv("TAVORIN_SHARED_ROUNDS");
  return asked != nullptr ? std::atoi(asked) : usual;
}

// A child process running the function; it exits 0 unless the function throws.
template <typename Work>
pid_t Spawn(Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    int status = 0;
    try {
      work();
    } catch (...) {
      status = 1;
    }
    ::_exit(status);
  }
  return child;
}

int ExitStatus(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file after a Close of these settings over the content.
std::string Closed(std::string content, const StoredSettings& s) {
  const std::pair<const char*, std::string> keys[] = {
      {"CODEPAGE", "9"},
      {"SND1", std::to_string(s.SystemSoundOn)},
      {"SND2", std::to_string(s.AlertSoundOn)},
      {"COUNTDOWN", std::to_string(s.CountdownStart)},
      {"SX", std::to_string(s.Left)},
      {"SY", std::to_string(s.Top)},
      {"HANGULMODE", std::to_string(s.HangulMode)},
      {"ALWAYTOP", std::to_string(s.AlwaysOnTop)},
  };
  for (const auto& [key, value] : keys) content = SetIniValue(content, "tavorin", key, value);
  return content;
}

void Close(const std::filesystem::path& path, const StoredSettings& settings) {
  IniFile file(path);
  WriteStoredSettings(file, settings);
}

TEST(SharedWinIni, CloseWaitsUntilAnotherCopyHasFinishedItsOwn) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  // Another copy in the middle of its Close: it holds the lock until the release pipe closes. It
  // is a process of its own, as a lock held here would pass to every child forked from here.
  int held[2];
  int release[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = Spawn([&] {
    ::close(release[1]);
    const std::optional<FileLock> lock = FileLock::Take(path, std::chrono::milliseconds(0));
    if (!lock || ::write(held[1], "!", 1) != 1) throw std::runtime_error("no lock");
    char ignored;
    while (::read(release[0], &ignored, 1) < 0) {
    }
  });
  ::close(held[1]);
  ::close(release[0]);
  char signal;
  ASSERT_EQ(::read(held[0], &signal, 1), 1) << "the other copy never had the lock";

  StoredSettings settings;
  settings.Left = 77;
  const pid_t closer = Spawn([&] {
    ::close(release[1]);
    Close(path, settings);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadBytes(path), "[tavorin]\nSX=1\n") << "written while another copy held the lock";
  ::close(release[1]);
  EXPECT_EQ(ExitStatus(holder), 0);
  EXPECT_EQ(ExitStatus(closer), 0);
  EXPECT_EQ(ReadBytes(path), Closed("[tavorin]\nSX=1\n", settings));
  ::close(held[0]);
}

TEST(SharedWinIni, TwoCopiesClosingTogetherLeaveTheWholeFileOfOneOfThem) {
  const std::string before = "[fonts]\nsize=9\n\n[tavorin]\nSX=40\nCOUNTDOWN=45\n\n[end]\n";
  StoredSettings first;
  first.Left = 1;
  first.SystemSoundOn = true;
  StoredSettings second;
  second.Top = 2;
  second.AlertSoundOn = true;
  const std::string byFirst = Closed(before, first);
  const std::string bySecond = Closed(before, second);

  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const int rounds = Rounds(10);
  int lastWasFirst = 0;
  for (int round = 0; round < rounds; ++round) {
    WriteBytes(path, before);
    // Both wait at the pipe and start their Close the moment it closes.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const auto closeAfterGate = [&](const StoredSettings& settings) {
      return [&, settings] {
        ::close(gate[1]);
        char ignored;
        while (::read(gate[0], &ignored, 1) < 0) {
        }
        Close(path, settings);
      };
    };
    const pid_t a = Spawn(closeAfterGate(first));
    const pid_t b = Spawn(closeAfterGate(second));
    ::close(gate[0]);
    ::close(gate[1]);
    ASSERT_EQ(ExitStatus(a), 0) << "round " << round;
    ASSERT_EQ(ExitStatus(b), 0) << "round " << round;
    const std::string after = ReadBytes(path);
    ASSERT_TRUE(after == byFirst || after == bySecond) << "round " << round << ":\n" << after;
    lastWasFirst += after == byFirst;
  }
  std::cout << rounds << " double Closes, every one whole; the first copy's file stayed in "
            << lastWasFirst << '\n';
}

// Appends one line to the end of the file in place, as a program keeping its own section at the
// end of a shared file may: no lock, no replacement.
void AppendLine(const std::filesystem::path& path, const std::string& line) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  if (!written) throw std::runtime_error("cannot append to " + path.string());
}

TEST(SharedWinIni, ALineWrittenIntoTheReplacedFileByAProgramThatOpenedItBeforeIsKept) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const std::string before = "[tavorin]\nSX=1\n\n[foreign]\n";
  WriteBytes(path, before);
  struct stat opened {};
  ASSERT_EQ(::stat(path.c_str(), &opened), 0);
  // The other program opens the file, waits until a Close has replaced it, and only then writes
  // its line, through the descriptor it still holds, and closes it a moment later.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t foreign = Spawn([&] {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 || ::write(ready[1], "!", 1) != 1) throw std::runtime_error("cannot open");
    for (struct stat now {}; ::stat(path.c_str(), &now) == 0 && now.st_ino == opened.st_ino;)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string line = "late=1\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw std::runtime_error("cannot write");
    ::close(fd);
  });
  ::close(ready[1]);
  char signal;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1) << "the other program never opened the file";
  ::close(ready[0]);
  StoredSettings settings;
  settings.Left = 5;
  Close(path, settings);
  EXPECT_EQ(ExitStatus(foreign), 0);
  EXPECT_EQ(ReadBytes(path), Closed(before + "late=1\n", settings));
}

TEST(SharedWinIni, AnotherProgramAppendingDuringClosesLosesNoLineAndCostsUsNoKey) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const int rounds = Rounds(1);
  constexpr int kLines = 50;
  int closes = 0;
  int linesLost = 0;
  int roundsWithLoss = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::string before = "[tavorin]\nSX=1\n\n[foreign]\n";
    WriteBytes(path, before);
    const pid_t foreign = Spawn([&] {
      for (int i = 0; i < kLines; ++i) {
        AppendLine(path, "line" + std::to_string(i) + "=" + std::to_string(i) + "\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    StoredSettings settings;
    // Closes one after the other until the other program has written all its lines.
    for (int status = 0; ::waitpid(foreign, &status, WNOHANG) == 0; ++closes) {
      ++settings.Left;
      Close(path, settings);
    }
    const std::string after = ReadBytes(path);
    const std::string ours = Closed(before, settings);
    EXPECT_EQ(after.substr(0, ours.size()), ours) << "round " << round;
    int lost = 0;
    for (int i = 0; i < kLines; ++i)
      lost += after.find("\nline" + std::to_string(i) + "=") == std::string::npos;
    linesLost += lost;
    roundsWithLoss += lost > 0;
  }
  std::cout << rounds << " rounds of " << kLines << " appended lines, " << closes
            << " Closes meanwhile: " << linesLost << " lines lost in " << roundsWithLoss
            << " rounds\n";
  EXPECT_EQ(linesLost, 0);
}

}  // namespace
}  // namespace tavorin
