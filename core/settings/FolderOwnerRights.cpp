// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "FolderOwnerRights.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "AtomicFile.h"

namespace tavorin {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : ".";
}

// The first owner other than `self` met on the way to the folder: the links naming it, then the
// folder where they lead, or the nearest folder above it that exists. `self` when there is none;
// nothing when the way cannot be read.
std::optional<uid_t> OwnerOnTheWay(const std::filesystem::path& folder, uid_t self) {
  const std::optional<std::vector<std::filesystem::path>> chain = LinkChain(folder);
  if (!chain) return std::nullopt;
  for (const std::filesystem::path& step : *chain) {
    struct stat info {};
    if (::lstat(step.c_str(), &info) == 0) {
      if (info.st_uid != self) return info.st_uid;
      continue;
    }
    // Only the last step can be missing: a folder still to be made, in the one above it.
    if (errno != ENOENT) return std::nullopt;
    const std::filesystem::path above = FolderOf(step);
    if (above == step) return std::nullopt;
    return OwnerOnTheWay(above, self);
  }
  return self;
}

// Whether a link at the file that `owner` does not own leads to an existing file that is not
// theirs either: one planted by a third user who may write in the owner's folder.
bool LeadsAnotherWay(const std::filesystem::path& file, uid_t owner) {
  const std::optional<std::vector<std::filesystem::path>> chain = LinkChain(file);
  if (!chain) return true;
  bool othersLink = false;
  for (const std::filesystem::path& step : *chain) {
    struct stat info {};
    if (::lstat(step.c_str(), &info) != 0) return false;
    if (!S_ISLNK(info.st_mode)) return othersLink && info.st_uid != owner;
    othersLink = othersLink || info.st_uid != owner;
  }
  return false;
}

}  // namespace

std::optional<FolderOwnerRights> FolderOwnerRights::Take(const std::filesystem::path& file) {
  const uid_t self = ::geteuid();
  const std::optional<uid_t> owner = OwnerOnTheWay(FolderOf(file), self);
  if (!owner) return std::nullopt;
  if (*owner == self) return FolderOwnerRights(std::nullopt);
  if (LeadsAnotherWay(file, *owner)) return std::nullopt;
  if (*owner == 0) return FolderOwnerRights(std::nullopt);
  const std::optional<FileRights> owners = OfUser(*owner);
  if (!owners) return std::nullopt;
  FileRights own = OfThread();
  if (!PutOnThread(*owners)) {
    PutOnThread(own);
    return std::nullopt;
  }
  return FolderOwnerRights(std::move(own));
}

FolderOwnerRights::FolderOwnerRights(FolderOwnerRights&& other) noexcept
    : own_(std::exchange(other.own_, std::nullopt)) {}

FolderOwnerRights::~FolderOwnerRights() {
  if (own_) PutOnThread(*own_);
}

bool FolderOwnerRights::PutOnThread(const FileRights& rights) {
  // The system call itself: the C library's setgroups changes every thread of the process.
  const bool groups = ::syscall(SYS_setgroups, rights.groups.size(), rights.groups.data()) == 0;
  ::setfsgid(rights.group);
  ::setfsuid(rights.user);
  const FileRights now = OfThread();
  return groups && now.user == rights.user && now.group == rights.group;
}

FolderOwnerRights::FileRights FolderOwnerRights::OfThread() {
  FileRights rights{};
  // An invalid id changes nothing and tells the current one.
  rights.user = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
  rights.group = static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1)));
  // The C library's getgroups is the system call: the calling thread's groups.
  const int count = ::getgroups(0, nullptr);
  if (count <= 0) return rights;
  rights.groups.resize(static_cast<std::size_t>(count));
  rights.groups.resize(
      static_cast<std::size_t>(std::max(0, ::getgroups(count, rights.groups.data()))));
  return rights;
}

std::optional<FolderOwnerRights::FileRights> FolderOwnerRights::OfUser(uid_t user) {
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  FileRights rights{user, entry.pw_gid, std::vector<gid_t>(64)};
  int count = static_cast<int>(rights.groups.size());
  if (::getgrouplist(entry.pw_name, entry.pw_gid, rights.groups.data(), &count) < 0) {
    rights.groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(entry.pw_name, entry.pw_gid, rights.groups.data(), &count) < 0)
      return std::nullopt;
  }
  rights.groups.resize(static_cast<std::size_t>(count));
  return rights;
}

}  // namespace tavorin
