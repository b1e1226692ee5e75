// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WaveHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tavorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes v little-endian, lowest byte first, as RIFF sizes and WAVE fields are stored.
void Append32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The size field holds the body's own length; the pad byte for an odd body is not counted, so
// every chunk starts on an even offset.
Bytes Chunk(const std::string& tag, const Bytes& body) {
  Bytes b(tag.begin(), tag.end());
  Append32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() % 2) b.push_back(0);
  return b;
}

// "fmt " body: PCM, mono, 22050 Hz, 8-bit, with `extra` trailing bytes (a WAVEFORMATEX tail).
Bytes FormatBody(std::size_t extra = 0) {
  // Format tag 1 (PCM) and one channel, each a 16-bit little-endian value.
  Bytes b = {1, 0, 1, 0};
  Append32(b, 22050);
  // Byte rate: 22050 frames a second at one byte a frame.
  Append32(b, 22050);
  // Block align 1 and 8 bits per sample.
  b.insert(b.end(), {1, 0, 8, 0});
  b.resize(b.size() + extra, 0);
  return b;
}

// The size counts the form type and every chunk but not the 8-byte RIFF header, so the image is
// that size plus 8.
Bytes Riff(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
  Bytes body(form.begin(), form.end());
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  Append32(b, static_cast<std::uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Three bytes, an odd count, so the data chunk gets a pad byte that the parser must leave out of
// data.
const Bytes kSamples = {0x80, 0x90, 0x70};

// The parser must skip a fmt body longer than its fields by its declared size, step over an odd
// chunk's pad byte, and take the chunks in either order.
TEST(WaveHeader, FindsFormatAndSamplesPastOtherChunks) {
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"plain", Riff({Chunk("fmt ", FormatBody()), Chunk("data", kSamples)})},
      {"longer fmt", Riff({Chunk("fmt ", FormatBody(2)), Chunk("data", kSamples)})},
      {"odd chunk with pad byte before data",
       Riff({Chunk("fmt ", FormatBody()), Chunk("LIST", {1, 2, 3}), Chunk("data", kSamples)})},
      {"data before fmt", Riff({Chunk("data", kSamples), Chunk("fmt ", FormatBody())})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<WaveHeader> header = ParseWaveHeader(c.image);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->formatTag, WaveHeader::kPcm);
    EXPECT_EQ(header->channels, 1);
    EXPECT_EQ(header->sampleRate, 22050u);
    EXPECT_EQ(header->bitsPerSample, 8);
    EXPECT_EQ(Bytes(header->data.begin(), header->data.end()), kSamples);
  }
}

TEST(WaveHeader, RejectsImagesItCannotTrust) {
  const Bytes good = Riff({Chunk("fmt ", FormatBody()), Chunk("data", kSamples)});
  // 14 bytes, two fewer than the 16 that FormatBody's fields fill.
  const Bytes shortFormat = Riff({Chunk("fmt ", Bytes(14, 0)), Chunk("data", kSamples)});
  Bytes notRiff = good;
  // Changing the fourth byte means the first tag no longer reads RIFF.
  notRiff[3] = 'X';
  // "data cut short" drops the pad byte and one sample, leaving 2 of the 3 bytes data declares;
  // "chunk header cut short" keeps 12 header bytes and only the fmt tag, no size.
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"empty", {}},
      {"only the RIFF header", Bytes(good.begin(), good.begin() + 12)},
      {"not RIFF", notRiff},
      {"not WAVE", Riff({Chunk("fmt ", FormatBody()), Chunk("data", kSamples)}, "AVI ")},
      {"no data chunk", Riff({Chunk("fmt ", FormatBody())})},
      {"no fmt chunk", Riff({Chunk("data", kSamples)})},
      {"fmt shorter than its fields", shortFormat},
      {"data cut short", Bytes(good.begin(), good.end() - 2)},
      {"chunk header cut short", Bytes(good.begin(), good.begin() + 16)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseWaveHeader(c.image)) << c.name;
  }
}

}  // namespace
}  // namespace tavorin
