// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace tavorin {

// A write that one user makes in a folder owned by another (root's Close in a user's configuration
// folder, through sudo) does no more there than the folder's owner could do themselves. While an
// object of this class lives, the calling thread meets files with that owner's rights alone: the
// owner's file-system user and groups, without this process's privileges over files. So it writes
// no file the owner could not write, follows the owner's links only as far as the owner could, and
// what it creates belongs to the owner. Other threads keep their own rights.
class FolderOwnerRights {
 public:
  // The rights for writing `file`. The owner that counts is the first one other than this
  // process's user met on the way to the folder the file is named in: a link naming that folder,
  // then the folder itself (the nearest one above it that exists, when it is still to be made).
  // This process keeps its own rights when there is none, or when that owner is root, who may do
  // all it may. Nothing when a link at the file that the owner does not own leads to an existing
  // file of someone else, when the way cannot be read, or when this process may not take the
  // owner's rights (only root may, and only for an owner the system knows).
  static std::optional<FolderOwnerRights> Take(const std::filesystem::path& file);

  FolderOwnerRights(FolderOwnerRights&& other) noexcept;
  FolderOwnerRights& operator=(FolderOwnerRights&&) = delete;
  FolderOwnerRights(const FolderOwnerRights&) = delete;
  FolderOwnerRights& operator=(const FolderOwnerRights&) = delete;
  // Gives the thread its own rights back.
  ~FolderOwnerRights();

 private:
  // A thread's rights over files.
  struct FileRights {
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;
  };

  explicit FolderOwnerRights(std::optional<FileRights> own) : own_(std::move(own)) {}
  // Puts the rights on the calling thread alone; whether all of them were taken.
  static bool PutOnThread(const FileRights& rights);
  static FileRights OfThread();
  static std::optional<FileRights> OfUser(uid_t user);

  // The thread's own rights, to give back; nothing when it kept them.
  std::optional<FileRights> own_;
};

}  // namespace tavorin
