// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The three sounds compiled into the program: their formats, what they contain, and which cue
// plays which.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "CueTrack.h"
#include "ToneAnalysis.h"
#include "WaveData.h"
#include "WaveHeader.h"

namespace tavorin {
namespace {

using test::BandEnergyShare;
using test::DecodePcm;
using test::Peak;
using test::Rms;

// A frequency range in Hz and the least fraction of the sound's energy, as BandEnergyShare
// measures it, that must fall inside it.
struct Band {
  double lowHz, highHz, minShare;
};

struct SoundCase {
  const char* name;
  // Index of the sound in WaveData(): 0, 1 and 2 are the hum, the alert and the start cue.
  std::size_t wave;
  std::uint32_t sampleRate;
  std::uint16_t bits;
  std::size_t dataBytes;
  double minPeak, maxPeak;  // fractions of full scale
  std::vector<Band> bands;  // where the energy must be
};

// The start cue asks only a tenth of its energy in each of three ranges, so it may mix tones,
// where the hum and the alert put nearly all of it in one.
const SoundCase kSounds[] = {
    {"WAVE1 hum", 0, 44100, 16, 197590, 0.055, 0.065, {{60, 210, 0.95}}},
    {"WAVE2 alert", 1, 22050, 16, 49264, 0.83, 0.89, {{1380, 1480, 0.90}}},
    {"WAVE3 start cue",
     2,
     22050,
     8,
     55820,
     0.36,
     0.44,
     {{190, 210, 0.10}, {265, 285, 0.10}, {925, 975, 0.10}}},
};

// Dereferences the parsed header directly, so the image must parse; the format test asserts that
// with ASSERT_TRUE.
std::vector<double> Samples(std::size_t wave) {
  const WaveHeader header = *ParseWaveHeader(WaveData()[wave]);
  return DecodePcm(header.data, header.bitsPerSample);
}

// RMS of each whole 100 ms stretch of x.
std::vector<double> RmsPerTenthSecond(std::span<const double> x, double rate) {
  // Samples per 100 ms: 4410 at 44100 Hz, 2205 at 22050 Hz.
  const auto window = static_cast<std::size_t>(rate / 10);
  std::vector<double> levels;
  // Only whole windows count and a shorter tail is dropped: the alert's 24632 samples give 11
  // levels, not 12.
  for (std::size_t at = 0; at + window <= x.size(); at += window) {
    levels.push_back(Rms(x.subspan(at, window)));
  }
  return levels;
}

TEST(EmbeddedSounds, AreMonoPcmImagesOfTheGivenFormatsAndSizes) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    const std::span<const std::uint8_t> image = WaveData()[c.wave];
    const std::optional<WaveHeader> header = ParseWaveHeader(image);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->formatTag, WaveHeader::kPcm);
    EXPECT_EQ(header->channels, 1);
    EXPECT_EQ(header->sampleRate, c.sampleRate);
    EXPECT_EQ(header->bitsPerSample, c.bits);
    EXPECT_EQ(header->data.size(), c.dataBytes);
    // The RIFF size is a little-endian 32-bit value at bytes 4 to 7 that counts everything after
    // the first 8 bytes, the "RIFF" tag and the size itself.
    const std::uint32_t riffSize = image[4] | image[5] << 8 | image[6] << 16 | image[7] << 24;
    EXPECT_EQ(riffSize + 8u, image.size());
  }
}

TEST(EmbeddedSounds, HaveTheirLevelsAndFrequencies) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.name);
    const std::vector<double> x = Samples(c.wave);
    EXPECT_GE(Peak(x), c.minPeak);
    EXPECT_LE(Peak(x), c.maxPeak);
    for (const Band& band : c.bands) {
      // Each band is checked on its own, so one failing range does not hide another.
      EXPECT_GE(BandEnergyShare(x, c.sampleRate, band.lowHz, band.highHz), band.minShare)
          << band.lowHz << " to " << band.highHz << " Hz";
    }
  }
}

TEST(EmbeddedSounds, HumIsSteadyAndLoopsWithoutAStep) {
  const std::vector<double> x = Samples(0);
  const double overall = Rms(x);
  for (double level : RmsPerTenthSecond(x, 44100)) {
    // Every tenth of a second must stay within 20% of the whole sound's RMS, so the hum neither
    // swells nor fades.
    EXPECT_NEAR(level, overall, 0.2 * overall);
  }
  // Played in a loop the last sample is followed by the first: that step must look like the
  // steps on either side of it, or every repeat clicks.
  const double seam = std::abs(x.front() - x.back());
  // The larger of the first and the last step is the yardstick for the seam.
  const double around =
      std::max(std::abs(x[1] - x[0]), std::abs(x[x.size() - 1] - x[x.size() - 2]));
  // One 16-bit quantum (1/32768) of slack keeps rounding from failing a seam that differs by a
  // single step.
  EXPECT_LE(seam, 2 * around + 1.0 / 32768);
}

TEST(EmbeddedSounds, AlertIsOneSecondOfSteadyToneThenNearSilence) {
  const std::vector<double> x = Samples(1);
  const std::vector<double> levels = RmsPerTenthSecond(x, 22050);
  ASSERT_EQ(levels.size(), 11u);  // 1.117 s
  // The first ten tenths make up the first second; the eleventh holds the quiet tail.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(levels[i], 0.7, 0.05) << "tenth " << i;
  // The last 2205 samples are the final 100 ms at 22050 Hz, and they must peak below 1% of full
  // scale.
  const std::span<const double> tail = std::span(x).last(2205);
  EXPECT_LT(Peak(tail), 0.01);
}

TEST(EmbeddedSounds, StartCueLevelVaries) {
  const std::vector<double> levels = RmsPerTenthSecond(Samples(2), 22050);
  const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
  // The loudest tenth must be over three times the quietest and above 0.1, so the cue is neither a
  // steady tone nor nearly silent.
  EXPECT_GT(*loudest, 3 * *quietest);
  EXPECT_GT(*loudest, 0.1);
}

TEST(CueTrack, EachCuePlaysItsSound) {
  const struct {
    Cue cue;
    std::optional<CueTrack> track;
  } cases[] = {
      {Cue::SystemLoop, CueTrack{0, true}},  // WAVE1, repeated
      {Cue::StartCue, CueTrack{2, false}},   // WAVE3, once
      {Cue::EndCue, CueTrack{1, false}},     // WAVE2, once
      {Cue::Silence, std::nullopt},
  };
  // Casting the cue to int names the failing case in the message.
  for (const auto& c : cases) EXPECT_EQ(TrackOf(c.cue), c.track) << static_cast<int>(c.cue);
}

}  // namespace
}  // namespace tavorin
