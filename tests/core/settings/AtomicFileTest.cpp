// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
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

// From now on every fsync and fdatasync of this process fails with EIO, as on storage that can no
// longer write. Whether the kernel took the filter.
bool FailEverySync() {
  sock_filter failSyncs[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fsync, 1, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fdatasync, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EIO),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(failSyncs)), failSyncs};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

TEST(AtomicFile, ANewCopyThatCannotReachTheDiskIsNeverRenamedOverTheFile) {
  // A copy renamed before its bytes are on the disk can leave an empty file after a power cut.
  ScratchFolder scratch;
  const auto path = scratch.Path() / "win.ini";
  WriteBytes(path, "[tavorin]\nSX=1\n");
  // In a child, which alone loses its syncs.
  const pid_t child = ::fork();
  if (child == 0) {
    if (!FailEverySync()) ::_exit(2);
    ::_exit(ReplaceFileAtomically(path, "[tavorin]\nSX=2\n") == ReplaceOutcome::Failed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 2) << "the system refused the filter that fails every sync";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the replacement did not report its failure";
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
