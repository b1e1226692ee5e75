// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tavorin {

// A reading position in one sound's sample bytes, which plays them once or over and over.
class WaveCursor {
 public:
  WaveCursor(std::span<const std::uint8_t> samples, bool looped)
      : samples_(samples), looped_(looped) {}

  // Back to the first sample.
  void Rewind() { at_ = 0; }

  // Copies the next bytes into `out` and returns how many. A looped sound continues from its
  // first byte right after its last, in the same call, so only a one-shot sound that has reached
  // its end returns fewer bytes than asked for.
  std::size_t Read(std::span<std::uint8_t> out);

  // Bytes before the end of the current pass; 0 only once a one-shot sound has been read whole.
  std::size_t Remaining() const { return samples_.size() - at_; }

 private:
  std::span<const std::uint8_t> samples_;
  bool looped_;
  std::size_t at_ = 0;
};

}  // namespace tavorin
