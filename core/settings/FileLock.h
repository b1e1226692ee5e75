// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace tavorin {

// An exclusive lock that every copy of the program holds for the whole of its change of a file, so
// that two copies never rewrite it from the same reading. It is held on a hidden file beside the
// file (".win.ini.lock" for win.ini), not on the file itself, which each change replaces by a new
// one. Other programs know nothing of it. Released when the object goes.
class FileLock {
 public:
  // Waits for the lock as long as patience allows; nothing when it could not be had in that time
  // or the lock file cannot be opened.
  static std::optional<FileLock> Take(const std::filesystem::path& file,
                                      std::chrono::milliseconds patience);

  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&&) = delete;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace tavorin
