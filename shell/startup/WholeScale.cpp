// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "WholeScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavorin {
namespace {

// Rounds one factor half up to a whole number, at least 1; text that is not wholly a finite
// positive number, empty included, comes back unchanged, so "1.5" gives "2", "0.4" gives "1" and
// "2x" stays.
std::string WholeFactor(std::string_view factor) {
  double value = 0;
  const auto [end, error] = std::from_chars(factor.data(), factor.data() + factor.size(), value);
  if (error != std::errc() || end != factor.data() + factor.size() || !std::isfinite(value) ||
      value <= 0)
    return std::string(factor);
  return std::to_string(std::max(1L, std::lround(value)));
}

}  // namespace

std::string WholeScaleFactors(std::string_view factors) {
  std::string whole;
  while (true) {
    const std::size_t end = factors.find(';');
    const std::string_view entry = factors.substr(0, end);
    // A named entry is "screen=factor"; only the factor changes.
    const std::size_t equals = entry.rfind('=');
    // The factor starts after the last '=', or at the start when there is none: "HDMI-1=1.5;2"
    // becomes "HDMI-1=2;2".
    const std::size_t factorAt = equals == std::string_view::npos ? 0 : equals + 1;
    whole += entry.substr(0, factorAt);
    whole += WholeFactor(entry.substr(factorAt));
    if (end == std::string_view::npos) return whole;
    whole += ';';
    factors.remove_prefix(end + 1);
  }
}

}  // namespace tavorin
