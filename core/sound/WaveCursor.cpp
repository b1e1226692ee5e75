// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WaveCursor.h"

#include <algorithm>

namespace tavorin {

std::size_t WaveCursor::Read(std::span<std::uint8_t> out) {
  std::size_t copied = 0;
  // Empty samples never enter the loop, so Read returns 0 even for a looped sound; a second pass
  // happens only after a looped sound wraps.
  while (copied < out.size() && at_ < samples_.size()) {
    const std::size_t count = std::min(out.size() - copied, samples_.size() - at_);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), count,
                out.begin() + static_cast<std::ptrdiff_t>(copied));
    at_ += count;
    copied += count;
    // Wrapping at once keeps Remaining above 0 for any looped sound with samples.
    if (looped_ && at_ == samples_.size()) at_ = 0;
  }
  return copied;
}

}  // namespace tavorin
