// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

// Small signal measurements for checking sounds by what they contain: levels, the share of energy
// in a frequency band, and the amplitude of one component. Used on the embedded sounds and on
// recordings of the sound server's output.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace tavorin::test {

// PCM sample bytes (8-bit unsigned or 16-bit signed little-endian) as fractions of full scale.
inline std::vector<double> DecodePcm(std::span<const std::uint8_t> bytes, int bitsPerSample) {
  std::vector<double> samples;
  if (bitsPerSample == 8) {
    for (std::uint8_t b : bytes) samples.push_back((b - 128) / 128.0);
  } else {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto value = static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8);
      samples.push_back(value / 32768.0);
    }
  }
  return samples;
}

inline double Peak(std::span<const double> x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

inline double Rms(std::span<const double> x) {
  if (x.empty()) return 0;
  double sum = 0;
  for (double v : x) sum += v * v;
  return std::sqrt(sum / static_cast<double>(x.size()));
}

// |X(k)|^2 of the DFT of x at the (possibly fractional) bin k, by the Goertzel recurrence.
inline double GoertzelPower(std::span<const double> x, double k) {
  const double coeff = 2 * std::cos(2 * std::numbers::pi * k / static_cast<double>(x.size()));
  double s1 = 0, s2 = 0;
  for (double v : x) {
    const double s = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

// Share of x's energy carried by the DFT bins between lowHz and highHz (Parseval: both the
// positive and the mirrored negative frequencies count).
inline double BandEnergyShare(std::span<const double> x, double rate, double lowHz, double highHz) {
  const double n = static_cast<double>(x.size());
  double total = 0;
  for (double v : x) total += v * v;
  if (total == 0) return 0;
  double band = 0;
  for (double k = std::ceil(lowHz * n / rate); k <= std::floor(highHz * n / rate); ++k) {
    band += 2 * GoertzelPower(x, k);
  }
  return band / (n * total);
}

// Amplitude of the component near `hz` (a full-scale sine gives about 1), measured through a
// Hann window so that neighbouring components leak little into it.
inline double ToneAmplitude(std::span<const double> x, double rate, double hz) {
  const std::size_t n = x.size();
  if (n < 2) return 0;
  std::vector<double> windowed(n);
  for (std::size_t i = 0; i < n; ++i) {
    windowed[i] = x[i] * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                               static_cast<double>(n - 1)));
  }
  // The Hann window halves a sine's DFT peak: |X| = A * n / 4.
  return 4 * std::sqrt(GoertzelPower(windowed, hz * static_cast<double>(n) / rate)) /
         static_cast<double>(n);
}

}  // namespace tavorin::test
