// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "IniFile.h"
#include "IniText.h"
#include "ScratchFolder.h"
#include "Settings.h"

namespace tavorin {
namespace {

// Whether the file is the original with SX set to some whole number: any mix of two versions or
// a cut-off copy fails this.
bool IsCompleteVersion(const std::string& file, const std::string& before,
                       const std::string& after) {
  if (file.size() <= before.size() + after.size()) return false;
  if (file.compare(0, before.size(), before) != 0) return false;
  if (file.compare(file.size() - after.size(), after.size(), after) != 0) return false;
  const std::string value = file.substr(before.size(), file.size() - before.size() - after.size());
  return value.find_first_not_of("0123456789") == std::string::npos;
}

TEST(AtomicReplace, ProcessKilledWhileWritingLeavesAWholeOldOrNewFile) {
  // Large enough that a kill often lands while the bytes are on their way.
  std::string before = "; shared\r\n";
  for (int i = 0; i < 4000; ++i) before += "[other" + std::to_string(i) + "]\r\nkey=value\r\n";
  before += "[tavorin]\r\nSX=";
  const std::string after = "\r\nSY=180\r\n[last]\r\nk=v\r\n";

  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, before + "0" + after);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  int previous = 0;
  for (int round = 0; round < 150; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each round continues from the number the last one left, so values keep growing in length.
      IniFile file(path);
      for (long value = previous + 1;; ++value) {
        const KeyText left[] = {{"SX", std::to_string(value)}};
        file.WriteTexts("tavorin", left);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string file = ReadBytes(path);
    ASSERT_TRUE(IsCompleteVersion(file, before, after)) << "torn file after round " << round;
    previous = std::stoi(file.substr(before.size(), file.size() - before.size() - after.size()));
  }
}

// How many Closes the test below kills: a few in every test run, a thousand and more from
// tests/core/settings/kill_during_close.sh through TAVORIN_CLOSE_KILLS.
int CloseKills() {
  const char* asked = std::getenv("TAVORIN_CLOSE_KILLS");
  return asked != nullptr ? std::atoi(asked) : 20;
}

TEST(AtomicReplace, CloseKilledAtAnyMomentLeavesTheOldFileOrEveryKeyAndNoLeftovers) {
  // A win.ini shared with other programs, large enough that each key's replacement takes a while.
  std::string old = "; shared\r\n[tavorin]\r\nSX=12\r\nCOUNTDOWN=45\r\n";
  for (int i = 0; i < 3000; ++i) old += "[other" + std::to_string(i) + "]\r\nkey=value\r\n";
  StoredSettings settings;
  settings.Left = -40;
  settings.Top = 7;
  settings.CountdownStart = 120;
  settings.SystemSoundOn = true;
  settings.HangulMode = true;
  // The file before the Close and after it: nothing in between.
  const char* const keys[] = {"CODEPAGE", "SND1", "SND2",       "COUNTDOWN",
                              "SX",       "SY",   "HANGULMODE", "ALWAYTOP"};
  const char* const values[] = {"9", "1", "0", "120", "-40", "7", "1", "0"};
  std::string all = old;
  for (int k = 0; k < 8; ++k) all = SetIniValue(all, "tavorin", keys[k], values[k]);
  const std::vector<std::string> versions = {old, all};

  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  const auto Close = [&] {
    IniFile file(path);
    WriteStoredSettings(file, settings);
  };
  // Kills land anywhere from before the first key to after the last.
  WriteBytes(path, old);
  const auto started = std::chrono::steady_clock::now();
  Close();
  const auto closeTook = std::chrono::steady_clock::now() - started;

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> delayNs(
      0, std::chrono::duration_cast<std::chrono::nanoseconds>(closeTook * 5 / 4).count());
  std::vector<int> killedCount(versions.size(), 0);
  const int kills = CloseKills();
  for (int round = 0; round < kills; ++round) {
    WriteBytes(path, old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Close();
      ::_exit(0);
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(delayNs(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const auto found = std::find(versions.begin(), versions.end(), ReadBytes(path));
    ASSERT_NE(found, versions.end()) << "torn or lost win.ini after kill " << round;
    ++killedCount[found - versions.begin()];

    // The next Close writes every key and clears what the killed one left behind.
    Close();
    ASSERT_EQ(ReadBytes(path), versions.back()) << "after kill " << round;
    // win.ini and the lock file.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()), {}), 2)
        << "leftovers after kill " << round;
  }
  std::cout << kills << " Closes killed (one Close took "
            << std::chrono::duration_cast<std::chrono::microseconds>(closeTook).count()
            << " us); killed before and after the replace:";
  for (const int count : killedCount) std::cout << ' ' << count;
  std::cout << '\n';
}

}  // namespace
}  // namespace tavorin
