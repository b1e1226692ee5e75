// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "LastWriters.h"

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <thread>

namespace tavorin {

FileContent ReadOnceWritersClosed(int fd, std::size_t maxBytes,
                                  std::chrono::milliseconds patience) {
  // A read lease is granted only while nobody has the file open for writing; someone opening it
  // for writing meanwhile breaks the lease (and waits in open() until it is given back). Readers
  // are no concern. The break is announced by a signal, one ignored by default so that it cannot
  // end the program.
  if (::fcntl(fd, F_SETSIG, SIGURG) != 0) return ReadWholeOpenFile(fd, maxBytes);
  const auto giveUpAt = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
      FileContent content = ReadWholeOpenFile(fd, maxBytes);
      const bool untouched = ::fcntl(fd, F_GETLEASE) == F_RDLCK;
      ::fcntl(fd, F_SETLEASE, F_UNLCK);
      if (untouched) return content;
    } else if (errno != EAGAIN) {
      return ReadWholeOpenFile(fd, maxBytes);
    }
    if (std::chrono::steady_clock::now() >= giveUpAt) return ReadWholeOpenFile(fd, maxBytes);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace tavorin
