// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WaveData.h"

#include <cstddef>

// The byte images and their sizes are declared outside the namespace, so they are linked by their
// plain names.
extern const unsigned char kWave1Image[];
extern const std::size_t kWave1ImageSize;
extern const unsigned char kWave2Image[];
extern const std::size_t kWave2ImageSize;
extern const unsigned char kWave3Image[];
extern const std::size_t kWave3ImageSize;

namespace tavorin {

const std::array<std::span<const std::uint8_t>, 3>& WaveData() {
  // Built once, at the first call, and thread-safe as a function-local static; its order is the
  // index order that TrackOf uses.
  static const std::array<std::span<const std::uint8_t>, 3> images{{
      {kWave1Image, kWave1ImageSize},
      {kWave2Image, kWave2ImageSize},
      {kWave3Image, kWave3ImageSize},
  }};
  return images;
}

}  // namespace tavorin
