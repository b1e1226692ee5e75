#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavorin {

// A whole file read at once.
struct FileContent {
  enum class State {
    Missing,   // no file at the path (an empty content)
    Read,      // a regular file, read whole into bytes
    Unusable,  // something else at the path (a folder, a device) or a file that cannot be read
  };
  State state = State::Missing;
  std::string bytes;
};

FileContent ReadWholeFile(const std::filesystem::path& path);

// Replaces the file's content so that, whatever happens meanwhile, the path holds either the old
// content or the new one in full: the bytes go to a new file in the same folder, reach the disk,
// and are renamed over the path. The file keeps its permissions; a new file gets the usual ones.
// Missing folders are created. False, with the path untouched, when any step fails.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tavorin
