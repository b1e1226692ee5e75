// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "Rgb.h"

namespace tavorin {

// One palettised picture of the panel image set. Every pixel is opaque.
struct ImageRecord {
  std::string_view name;
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;  // rows top first, one palette index per pixel
  // The same pixels as canvas colours, kept only for the images drawn on every tick (drawing
  // them is then a copy of rows); empty for the others.
  std::vector<Rgb> colours;

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The 66 panel images with their shared 256-colour palette, decoded once and kept for the run.
//
// Stored form (little-endian), as written by tools/generate_panel_images.py:
//   "TVPI", u16 image count, 256 x (r, g, b) palette,
//   then per image: 8-byte name (NUL padded), u16 width, u16 height, width*height palette indices.
class ImageSet {
 public:
  static constexpr int kCount = 66;

  // Parses the stored form; throws std::runtime_error on a malformed blob.
  explicit ImageSet(std::span<const std::uint8_t> blob);

  // The set compiled into the program.
  static const ImageSet& Panel();

  const ImageRecord& Image(int index) const { return images_[static_cast<std::size_t>(index)]; }
  // Palette colour of a pixel value; index 0 is always drawn black.
  Rgb Colour(std::uint8_t index) const { return colours_[index]; }
  // Keeps `count` images from `first` on as canvas colours too.
  void KeepAsColours(int first, int count);

 private:
  // Tests count the images through it.
  friend class ImageSetPeer;

  std::vector<ImageRecord> images_;
  std::array<Rgb, 256> colours_{};
};

}  // namespace tavorin
