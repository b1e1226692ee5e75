#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "IniFile.h"
#include "ScratchFolder.h"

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
      for (long value = previous + 1;; ++value)
        file.WriteText("tavorin", "SX", std::to_string(value));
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

}  // namespace
}  // namespace tavorin
