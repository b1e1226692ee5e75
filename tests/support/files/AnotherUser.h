// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "ScratchFolder.h"

namespace tavorin {

// An ordinary user other than the one running the tests, for tests run as root about files that
// belong to someone else: the system's unprivileged user "nobody".
struct AnotherUser {
  uid_t uid;
  gid_t gid;

  // Nothing when the tests do not run as root, who alone may act as another user, or the system
  // has no such user.
  static std::optional<AnotherUser> Nobody() {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
    return AnotherUser{nobody->pw_uid, nobody->pw_gid};
  }

  // Runs `work` in a child process that has become this user: its answer, or nothing when the
  // child could not become the user.
  std::optional<bool> Answer(const std::function<bool()>& work) const {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
      ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2)
      return std::nullopt;
    return WEXITSTATUS(status) == 0;
  }
};

// A folder of the user's inside a scratch folder of root's that anyone may pass through.
struct UsersFolder {
  explicit UsersFolder(const AnotherUser& owner) : user(owner) {
    std::filesystem::permissions(scratch.Path(), std::filesystem::perms::owner_all |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_exec);
    std::filesystem::create_directory(path);
    Give(path);
  }

  // Makes the file, folder or link (not where it leads) the user's.
  void Give(const std::filesystem::path& what) const {
    if (::lchown(what.c_str(), user.uid, user.gid) != 0) throw std::runtime_error("lchown");
  }

  AnotherUser user;
  ScratchFolder scratch;
  std::filesystem::path path = scratch.Path() / "user";
};

}  // namespace tavorin
