// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// What tells one state of a file from another without reading it: which file is at the path and
// when it was last changed. A file rewritten in place within one tick of the file system's clock
// keeps its stamp when its size stays; comparing the bytes too catches that.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  static FileStamp Of(const struct stat& info);
  bool operator==(const FileStamp& other) const;
};

// A file read at once, up to a limit.
struct FileContent {
  enum class State {
    Missing,   // no file at the path (an empty content)
    Read,      // a regular file, read whole into bytes
    TooLarge,  // a regular file longer than the limit: bytes holds its first maxBytes bytes
    Unusable,  // something else at the path (a folder, a device) or a file that cannot be read
  };
  State state = State::Missing;
  std::string bytes;
  FileStamp stamp;  // of the file read; zero when Missing or Unusable

  bool operator==(const FileContent& other) const = default;
};

// Reads the regular file at the path, following links, without ever waiting: a pipe or a device
// there is not read at all, and no more than maxBytes are taken from a file, however large or
// however fast another program makes it grow.
FileContent ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same for a file already open, read from its start whatever the descriptor's offset.
FileContent ReadWholeOpenFile(int fd, std::size_t maxBytes);

// The links starting at the path, in the order they are followed, then where they finally lead:
// the path alone when it is no link. Nothing when they go round in a circle or cannot be read.
std::optional<std::vector<std::filesystem::path>> LinkChain(std::filesystem::path path);

// Where the links starting at the path finally lead; the path itself when it is no link. Nothing
// when they go round in a circle or cannot be read.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path path);

enum class ReplaceOutcome {
  Replaced,
  Overtaken,  // the file changed after it was read: nothing was replaced
  Failed,     // nothing was replaced
};

// Replaces the file's content so that, whatever happens meanwhile, the path holds either the old
// content or the new one in full: the bytes go to a new file in the same folder, reach the disk,
// and are renamed over the path. When the path is a symbolic link the link stays, and the file it
// leads to is replaced so in its own folder (and created there when missing). The file keeps its
// permissions, and its owner and group as far as this process may set them; a new file gets the
// usual ones. Missing folders are created. Leftovers of earlier replacements of the same file by
// processes that no longer run are removed.
// stillAsRead, when given, is asked just before the rename, once the new bytes are on the disk:
// false means another program changed the file meanwhile, and the outcome is Overtaken.
// Failed, with the file untouched, when it is not a regular file, when it has other hard links
// (a rename would part them from the new content), when this process may not write it, or when
// any step fails.
ReplaceOutcome ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                     const std::function<bool()>& stillAsRead = {});

}  // namespace tavorin
