// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ImageSet.h"

#include <algorithm>
#include <stdexcept>

#include "ImageIndex.h"

extern const unsigned char kPanelImagesBlob[];
extern const std::size_t kPanelImagesBlobSize;

namespace tavorin {
namespace {

class BlobReader {
 public:
  explicit BlobReader(std::span<const std::uint8_t> blob) : blob_(blob) {}

  std::span<const std::uint8_t> Take(std::size_t count) {
    // Compared against the bytes left rather than pos_ + count, so a huge count cannot overflow.
    // pos_ never passes the blob's size, so the subtraction never wraps.
    if (count > blob_.size() - pos_) throw std::runtime_error("panel image set: truncated");
    auto part = blob_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  int U16() {
    auto b = Take(2);
    // Little-endian: the low byte comes first.
    return b[0] | (b[1] << 8);
  }
  bool AtEnd() const { return pos_ == blob_.size(); }

 private:
  std::span<const std::uint8_t> blob_;
  std::size_t pos_ = 0;
};

}  // namespace

// Reads the parts strictly in stored order. A wrong magic, a wrong image count, a short blob or
// any leftover bytes each throw, so a set that constructs has all 66 images.
ImageSet::ImageSet(std::span<const std::uint8_t> blob) {
  BlobReader in(blob);
  auto magic = in.Take(4);
  if (std::string_view(reinterpret_cast<const char*>(magic.data()), 4) != "TVPI")
    throw std::runtime_error("panel image set: bad magic");
  const int count = in.U16();
  if (count != kCount) throw std::runtime_error("panel image set: wrong image count");
  auto palette = in.Take(256 * 3);
  for (int i = 0; i < 256; ++i)
    colours_[i] = MakeRgb(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]);
  // Entry 0 is black whatever the blob stores for it.
  colours_[0] = clBlack;
  images_.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto rawName = in.Take(8);
    std::string_view name(reinterpret_cast<const char*>(rawName.data()), 8);
    // The name runs up to the first NUL. With no NUL, find gives npos and all 8 bytes are kept.
    name = name.substr(0, name.find('\0'));
    ImageRecord record;
    record.name = name;
    record.width = in.U16();
    record.height = in.U16();
    // The pixels are a view into the blob and are not copied, so the blob must outlive the set.
    // Panel() passes the blob compiled into the program.
    record.pixels = in.Take(static_cast<std::size_t>(record.width) * record.height);
    images_.push_back(record);
  }
  if (!in.AtEnd()) throw std::runtime_error("panel image set: trailing bytes");
}

void ImageSet::KeepAsColours(int first, int count) {
  for (int index = first; index < first + count; ++index) {
    // at() throws std::out_of_range for an index past the 66 images.
    ImageRecord& image = images_.at(static_cast<std::size_t>(index));
    image.colours.resize(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), image.colours.begin(),
                   [this](std::uint8_t value) { return Colour(value); });
  }
}

// Built on the first call as a function-local static. A malformed built-in blob makes that first
// call throw.
const ImageSet& ImageSet::Panel() {
  static const ImageSet set = [] {
    ImageSet panel({reinterpret_cast<const std::uint8_t*>(kPanelImagesBlob), kPanelImagesBlobSize});
    // The hundredths, yellow and red, change a hundred times a second while counting down.
    panel.KeepAsColours(img::SmallDigitBase, 10);
    panel.KeepAsColours(img::SmallDigitBase + img::SmallAlertStride, 10);
    return panel;
  }();
  return set;
}

}  // namespace tavorin
