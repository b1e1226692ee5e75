// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "Descriptor.h"

namespace tavorin {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

struct TempFile {
  std::filesystem::path path;
  int fd;
};

// The start of the hidden names of new copies of the target: ".name.tmp-", followed by the
// writer's process id, "-" and a serial number.
std::string TempNamePrefix(const std::filesystem::path& target) {
  return "." + target.filename().string() + ".tmp-";
}

// A new file next to the target, with a name no other writer is using. O_EXCL and O_NOFOLLOW keep
// it from landing on anything already there.
std::optional<TempFile> CreateTempFile(const std::filesystem::path& target) {
  static std::atomic<unsigned> serial{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = target;
    std::string name = TempNamePrefix(target);
    name += std::to_string(::getpid());
    name += "-";
    name += std::to_string(serial++);
    temp.replace_filename(name);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) return TempFile{temp, fd};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// The process id in a name CreateTempFile gives for the target; nothing for any other name.
std::optional<pid_t> WriterOfTempName(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash + 1 == name.size() ||
      name.find_first_not_of("0123456789", dash + 1) != std::string_view::npos)
    return std::nullopt;
  pid_t pid = 0;
  const auto parsed = std::from_chars(name.data(), name.data() + dash, pid);
  if (parsed.ec != std::errc() || parsed.ptr != name.data() + dash || pid <= 0) return std::nullopt;
  return pid;
}

// Removes the copies of the target that writers killed in the middle of a replacement left behind.
// Only names of our own making count, and only those of processes that no longer run: a copy of a
// writer still at work is never touched.
void RemoveLeftovers(const std::filesystem::path& folder, const std::filesystem::path& target) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TempNamePrefix(target);
  while (const dirent* entry = ::readdir(dir)) {
    const std::optional<pid_t> writer = WriterOfTempName(entry->d_name, prefix);
    if (writer && *writer != ::getpid() && ::kill(*writer, 0) != 0 && errno == ESRCH)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Gives the new copy the owner and group of the file it replaces, so that a Close run by another
// user (root, through sudo) does not take the file from its owner. Only root may give a file away;
// anyone may give it a group of their own. What may not be kept is left as the system makes it.
void KeepOwner(int fd, const struct stat& original) {
  if (::fchown(fd, original.st_uid, original.st_gid) == 0) return;
  if (::fchown(fd, static_cast<uid_t>(-1), original.st_gid) == 0) return;
  // Neither: the copy stays as the system made it, this process's own.
}

void SyncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; the new content is complete whether or not this succeeds.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
}

}  // namespace

FileStamp FileStamp::Of(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool FileStamp::operator==(const FileStamp& other) const {
  const auto same = [](const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  };
  return device == other.device && inode == other.inode && size == other.size &&
         same(modified, other.modified) && same(changed, other.changed);
}

std::optional<std::vector<std::filesystem::path>> LinkChain(std::filesystem::path path) {
  // As many links in a row as the kernel follows when it opens a path.
  constexpr int kMaxLinks = 40;
  std::vector<std::filesystem::path> chain;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    chain.push_back(path);
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
      if (error && error != std::errc::no_such_file_or_directory) return std::nullopt;
      return chain;
    }
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path) {
  std::optional<std::vector<std::filesystem::path>> chain = LinkChain(std::move(path));
  if (!chain) return std::nullopt;
  return std::move(chain->back());
}

FileContent ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Only regular files are opened: opening a device can set it working.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode))
    return {FileContent::State::Unusable, {}, {}};
  // O_NONBLOCK: a pipe put at the path meanwhile must not stall the program either.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0)
    return {errno == ENOENT || errno == ENOTDIR ? FileContent::State::Missing
                                                : FileContent::State::Unusable,
            {},
            {}};
  return ReadWholeOpenFile(file.Get(), maxBytes);
}

FileContent ReadWholeOpenFile(int fd, std::size_t maxBytes) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return {FileContent::State::Unusable, {}, {}};
  FileContent content{FileContent::State::Read, {}, FileStamp::Of(info)};
  char buffer[8192];
  // Room for the whole file as it stands, up to the limit, so the bytes are not moved as it fills.
  content.bytes.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + sizeof buffer);
  // One byte past the limit tells a file of exactly maxBytes from a longer one.
  while (content.bytes.size() <= maxBytes) {
    const ssize_t got =
        ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.bytes.size()));
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      return {FileContent::State::Unusable, {}, {}};
    }
    content.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  content.bytes.resize(maxBytes);
  content.state = FileContent::State::TooLarge;
  return content;
}

ReplaceOutcome ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                     const std::function<bool()>& stillAsRead) {
  constexpr ReplaceOutcome kFailed = ReplaceOutcome::Failed;
  const std::optional<std::filesystem::path> target = FollowLinks(path);
  if (!target) return kFailed;
  const std::filesystem::path folder = target->parent_path().empty() ? "." : target->parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  std::optional<struct stat> existing;
  if (struct stat info{}; ::lstat(target->c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return kFailed;
    // A rename would leave the other names of the file with the old content.
    if (info.st_nlink > 1) return kFailed;
    // Renaming over the file needs only the folder's permission; the file's own must be kept too.
    if (::faccessat(AT_FDCWD, target->c_str(), W_OK, AT_EACCESS) != 0) return kFailed;
    existing = info;
  }

  RemoveLeftovers(folder, *target);
  const std::optional<TempFile> created = CreateTempFile(*target);
  if (!created) return kFailed;
  Descriptor temp(created->fd);
  if (existing) KeepOwner(temp.Get(), *existing);
  const bool written = (!existing || ::fchmod(temp.Get(), existing->st_mode & 07777) == 0) &&
                       WriteAll(temp.Get(), bytes) && ::fsync(temp.Get()) == 0;
  const auto abandon = [&](ReplaceOutcome outcome) {
    ::unlink(created->path.c_str());
    return outcome;
  };
  if (!temp.Close() || !written) return abandon(kFailed);
  // Asked as late as possible: the slow part, reaching the disk, is behind.
  if (stillAsRead && !stillAsRead()) return abandon(ReplaceOutcome::Overtaken);
  if (::rename(created->path.c_str(), target->c_str()) != 0) return abandon(kFailed);
  SyncFolder(folder);
  return ReplaceOutcome::Replaced;
}

}  // namespace tavorin
