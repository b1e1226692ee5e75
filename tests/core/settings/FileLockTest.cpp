// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "FileLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "AnotherUser.h"
#include "ScratchFolder.h"

namespace tavorin {
namespace {

constexpr std::chrono::milliseconds kNoWait{0};

struct stat StatOf(const std::filesystem::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

TEST(FileLock, ALockFileRootMakesInAUsersFolderGoesToTheUserEvenUnderUmask077) {
  const std::optional<AnotherUser> user = AnotherUser::Nobody();
  if (!user) GTEST_SKIP() << "needs root and the user nobody";
  UsersFolder folder(*user);
  const auto winIni = folder.path / "win.ini";
  // With this mask root's file would be root's alone: the user could not even open it to read.
  const mode_t previousMask = ::umask(077);
  const bool taken = FileLock::Take(winIni, kNoWait).has_value();
  ::umask(previousMask);
  ASSERT_TRUE(taken);

  const struct stat lock = StatOf(folder.path / ".win.ini.lock");
  EXPECT_EQ(lock.st_uid, user->uid);
  EXPECT_EQ(lock.st_gid, user->gid);
  EXPECT_EQ(user->Answer([&] { return FileLock::Take(winIni, kNoWait).has_value(); }), true)
      << "the user's own copy could not take the lock";
}

TEST(FileLock, ALockFileWithAnotherNameKeepsItsOwner) {
  // A hard link the user put at the lock's name to a file of root's: giving the lock file away
  // would give them that file.
  const std::optional<AnotherUser> user = AnotherUser::Nobody();
  if (!user) GTEST_SKIP() << "needs root and the user nobody";
  UsersFolder folder(*user);
  const auto rootsFile = folder.scratch.Path() / "roots-file";
  WriteBytes(rootsFile, "root's own\n");
  ::chmod(rootsFile.c_str(), 0600);
  std::filesystem::create_hard_link(rootsFile, folder.path / ".win.ini.lock");

  FileLock::Take(folder.path / "win.ini", kNoWait);
  EXPECT_EQ(StatOf(rootsFile).st_uid, 0u);
  EXPECT_EQ(StatOf(rootsFile).st_gid, 0u);
  EXPECT_EQ(ReadBytes(rootsFile), "root's own\n");
}

}  // namespace
}  // namespace tavorin
