// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

namespace tavorin {

namespace {

std::filesystem::path LockPathOf(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock.replace_filename("." + file.filename().string() + ".lock");
  return lock;
}

int OpenLockFile(const std::filesystem::path& path) {
  // O_NOFOLLOW and O_NONBLOCK: whatever else is put at the name, it neither redirects the open
  // nor stalls it.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  // A lock file another user made is locked just as well through a descriptor only for reading.
  if (fd < 0 && errno == EACCES) return ::open(path.c_str(), O_RDONLY | kFlags);
  return fd;
}

// A lock file made by root in a user's folder goes to the folder's owner, who could otherwise not
// open it for writing. A file with other names is left as it is: it is not the lock file alone,
// and whoever put it there would be given those other names' file. Whether it now belongs to the
// folder's owner.
bool GiveToFolderOwner(int fd, const struct stat& lock, const std::filesystem::path& folder) {
  struct stat owner {};
  if (::stat(folder.c_str(), &owner) != 0) return false;
  if (lock.st_uid == owner.st_uid) return true;
  return lock.st_nlink == 1 && ::fchown(fd, owner.st_uid, owner.st_gid) == 0;
}

}  // namespace

std::optional<FileLock> FileLock::Take(const std::filesystem::path& file,
                                       std::chrono::milliseconds patience) {
  const std::filesystem::path path = LockPathOf(file);
  const int fd = OpenLockFile(path);
  if (fd < 0) return std::nullopt;
  FileLock lock(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  GiveToFolderOwner(fd, info, path.parent_path().empty() ? "." : path.parent_path());

  // Polled rather than waited for, so that a copy stuck while holding it cannot hold this one
  // for ever.
  constexpr auto kPoll = std::chrono::milliseconds(5);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return std::nullopt;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
  return lock;
}

FileLock::FileLock(FileLock&& other) noexcept : fd_(other.fd_) {
  other.fd_ = -1;
}

FileLock::~FileLock() {
  // Closing the descriptor releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace tavorin
