#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AtomicFile.h"
#include "FileSizeLimit.h"
#include "ScratchFolder.h"

namespace tavorin {
namespace {

TEST(AtomicFile, ReadsAFileUpToTheLimitWholeAndCallsALongerOneTooLarge) {
  constexpr std::size_t kLimit = 16;
  const struct {
    std::size_t size;
    FileContent::State state;
  } cases[] = {
      {kLimit - 1, FileContent::State::Read},
      {kLimit, FileContent::State::Read},
      {kLimit + 1, FileContent::State::TooLarge},
  };
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  for (const auto& c : cases) {
    const std::string bytes(c.size, 'x');
    WriteBytes(path, bytes);
    const FileContent content = ReadWholeFile(path, kLimit);
    EXPECT_EQ(content.state, c.state) << c.size << " bytes";
    if (c.state == FileContent::State::Read) {
      EXPECT_EQ(content.bytes, bytes) << c.size << " bytes";
    }
  }
}

TEST(AtomicFile, APipeAtThePathIsNeitherReadNorReplaced) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(path, 1024).state, FileContent::State::Unusable);
  EXPECT_EQ(ReplaceFileAtomically(path, "[tavorin]\nSX=1\n"), ReplaceOutcome::Failed);
  EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"win.ini"});
}

TEST(AtomicFile, AWriteCutShortLeavesTheOldFileAndNoCopyBehind) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  {
    FileSizeLimit limit(8);
    EXPECT_EQ(ReplaceFileAtomically(path, "[tavorin]\nSX=1\nSY=2\n"), ReplaceOutcome::Failed);
  }
  EXPECT_EQ(ReadBytes(path), "[tavorin]\nSX=1\n");
  EXPECT_EQ(Names(scratch.Path()), std::vector<std::string>{"win.ini"});
}

TEST(AtomicFile, KeepsTheCopyOfAWriterThatRunsButMayNotBeSignalled) {
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  // This test process plays the writer at work. Root may signal any process, so the replacement
  // runs in a child that gives up root for an ordinary user, who may not signal it.
  const std::string leftover = ".win.ini.tmp-" + std::to_string(::getpid()) + "-0";
  WriteBytes(scratch.Path() / leftover, "[tavorin]\n");
  std::filesystem::permissions(scratch.Path(), std::filesystem::perms::all);
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    const bool asAnotherUser =
        ::geteuid() != 0 ||
        (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
    // Run as the same ordinary user, the child could signal this process: nothing to show.
    if (!asAnotherUser || ::kill(::getppid(), 0) == 0) ::_exit(2);
    ::_exit(ReplaceFileAtomically(path, "[tavorin]\nSX=1\n") == ReplaceOutcome::Replaced ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no user at hand that may not signal this process";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the replacement failed";
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{leftover, "win.ini"}));
}

}  // namespace
}  // namespace tavorin
