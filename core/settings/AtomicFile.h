#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavorin {

// A file read at once, up to a limit.
struct FileContent {
  enum class State {
    Missing,   // no file at the path (an empty content)
    Read,      // a regular file, read whole into bytes
    TooLarge,  // a regular file longer than the limit: bytes holds its whole lines within it
    Unusable,  // something else at the path (a folder, a device) or a file that cannot be read
  };
  State state = State::Missing;
  std::string bytes;
};

// Reads the regular file at the path, following links, without ever waiting: a pipe or a device
// there is not read at all, and no more than maxBytes are taken from a file, however large or
// however fast another program makes it grow.
FileContent ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file's content so that, whatever happens meanwhile, the path holds either the old
// content or the new one in full: the bytes go to a new file in the same folder, reach the disk,
// and are renamed over the path. When the path is a symbolic link the link stays, and the file it
// leads to is replaced so in its own folder (and created there when missing). The file keeps its
// permissions; a new file gets the usual ones. Missing folders are created. Leftovers of earlier
// replacements of the same file by processes that no longer run are removed.
// False, with the file untouched, when it is not a regular file, when this process may not write
// it, or when any step fails.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavorin
