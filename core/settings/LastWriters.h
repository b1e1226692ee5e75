// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <cstddef>

#include "AtomicFile.h"

namespace tavorin {

// Reads a file that has just been replaced, once no other program has it open for writing: one
// that opened it before the replace may still write into it until it closes it. Waits at most
// `patience` for them (then reads it as it is); reads at once where the file system or the file's
// owner does not allow the wait to be known. `fd` is open for reading only.
FileContent ReadOnceWritersClosed(int fd, std::size_t maxBytes,
                                  std::chrono::milliseconds patience);

}  // namespace tavorin
