// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WaveHeader.h"

#include <cstring>

namespace tavorin {
namespace {

// Little-endian reads, as RIFF stores its numbers; callers keep every byte read inside the image.
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IsTag(const std::uint8_t* p, const char (&tag)[5]) {
  return std::memcmp(p, tag, 4) == 0;
}

}  // namespace

std::optional<WaveHeader> ParseWaveHeader(std::span<const std::uint8_t> image) {
  constexpr std::size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
  constexpr std::size_t kChunkHeader = 8;  // tag, size
  constexpr std::size_t kFmtFields = 16;   // format tag .. bits per sample
  if (image.size() < kRiffHeader || !IsTag(image.data(), "RIFF") ||
      !IsTag(image.data() + 8, "WAVE")) {
    return std::nullopt;
  }
  WaveHeader header;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t at = kRiffHeader;
  // Stops once fewer than a chunk header's 8 bytes remain after the last chunk.
  while (image.size() - at >= kChunkHeader) {
    const std::uint8_t* chunk = image.data() + at;
    const std::size_t size = U32(chunk + 4);
    const std::size_t bodyAt = at + kChunkHeader;
    // A chunk whose stated size runs past the image rejects it all; the subtraction cannot
    // overflow, as bodyAt is at most the image size here.
    if (size > image.size() - bodyAt) return std::nullopt;
    const std::uint8_t* body = image.data() + bodyAt;
    if (IsTag(chunk, "fmt ")) {
      // A format chunk under 16 bytes is rejected; the fields at offsets 8 and 12 and any
      // extension after 16 bytes are skipped.
      if (size < kFmtFields) return std::nullopt;
      header.formatTag = U16(body);
      header.channels = U16(body + 2);
      header.sampleRate = U32(body + 4);
      header.bitsPerSample = U16(body + 14);
      haveFormat = true;
    } else if (IsTag(chunk, "data")) {
      header.data = image.subspan(bodyAt, size);
      haveData = true;
    }
    // Returns as soon as both chunks have been seen, so any chunks after them are never examined.
    if (haveFormat && haveData) return header;
    at = bodyAt + size + (size & 1);  // chunks are padded to an even length
    // A pad byte past the image's end stops the walk; an image without both chunks gives nothing.
    if (at > image.size()) break;
  }
  return std::nullopt;
}

}  // namespace tavorin
