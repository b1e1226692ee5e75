// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tavorin {

// What a RIFF/WAVE image says about its audio: the "fmt " chunk's fields and where the samples are.
struct WaveHeader {
  static constexpr std::uint16_t kPcm = 1;

  std::uint16_t formatTag = 0;  // kPcm for uncompressed samples
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;  // frames per second
  std::uint16_t bitsPerSample = 0;
  std::span<const std::uint8_t> data;  // the "data" chunk's bytes, inside the image
};

// Reads the header of a RIFF/WAVE image held in memory. Walks the chunks after "WAVE", skipping
// unknown ones (and their pad byte). Returns nothing when the image is not RIFF/WAVE, lacks a
// "fmt " or "data" chunk, or a chunk claims more bytes than the image holds.
std::optional<WaveHeader> ParseWaveHeader(std::span<const std::uint8_t> image);

}  // namespace tavorin
