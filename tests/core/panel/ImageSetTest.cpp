// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImageIndex.h"
#include "ImageSet.h"
#include "Painter.h"

// Bytes 6 to 8 of this blob are read as palette entry 0, the same offsets TinyBlob writes that
// entry to.
extern const unsigned char kPanelImagesBlob[];

namespace tavorin {

// What the tests ask of an image set that the program never does: how many images it holds.
class ImageSetPeer {
 public:
  explicit ImageSetPeer(const ImageSet& images) : images_(images) {}
  int Count() const { return static_cast<int>(images_.images_.size()); }

 private:
  // Only a reference is held, so the image set must outlive the peer; the tests build it as a
  // temporary around ImageSet::Panel().
  const ImageSet& images_;
};

namespace {

// The near-black that fills the panel's field. It is a different value from clBlack, which is why
// IsDark accepts either one.
constexpr Rgb kFieldBlack = MakeRgb(4, 4, 4);

struct Expected {
  int index;
  std::string name;
  int width;
  int height;
};

// The named rows cover indices 0 to 18, 29 and 60 to 65. The four digit families add 19 to 28, 30
// to 39, 40 to 49 and 50 to 59. Together every index from 0 to 65 appears exactly once, 66 rows in
// all.
std::vector<Expected> ExpectedImages() {
  std::vector<Expected> table = {
      {0, "zota", 288, 132},   {1, "mainP-y", 57, 18},  {2, "mainP-r", 57, 18},
      {3, "inter-y", 57, 31},  {4, "inter-r", 57, 31},  {5, "exter-r", 57, 31},
      {6, "moon01", 92, 122},  {7, "ato-y", 74, 30},    {8, "ato-r", 74, 30},
      {9, "active-y", 84, 6},  {10, "active-r", 84, 6}, {11, "stop-y", 26, 7},
      {12, "stop-r", 25, 7},   {13, "slow-y", 26, 7},   {14, "slow-r", 27, 8},
      {15, "normal-y", 28, 8}, {16, "normal-r", 28, 8}, {17, "racing-y", 29, 9},
      {18, "racing-r", 30, 7}, {29, "COLON-S", 5, 30},  {60, "COLON-S2", 5, 30},
      {61, "COLON-B", 5, 42},  {62, "COLON-B2", 5, 42}, {63, "danger-r", 33, 17},
      {64, "moon02", 92, 122}, {65, "moon03", 92, 122},
  };
  struct DigitFamily {
    int base;
    const char* prefix;
    int width;
    int height;
  };
  const DigitFamily families[] = {
      {19, "BY-", 34, 81}, {30, "SY-", 25, 58}, {40, "BR-", 35, 81}, {50, "SR-", 25, 58}};
  for (const DigitFamily& f : families)
    for (int d = 0; d < 10; ++d) {
      std::string name = f.prefix + std::to_string(d);
      if (name == "BR-0") name = "br-0";  // the red big zero's name is lower case
      table.push_back({f.base + d, name, f.width, f.height});
    }
  return table;
}

// A well-formed blob of 66 one-pixel images, palette entry 0 stored as `zeroEntry`.
std::vector<std::uint8_t> TinyBlob(std::uint8_t zeroEntry) {
  // A 6-byte header is followed by 256 three-byte palette entries, all zero. Each image record is
  // appended after the palette.
  std::vector<std::uint8_t> blob(6 + 256 * 3, 0);
  // Byte 4 carries the image count; the "wrong count" case below lowers it by one.
  const std::uint8_t header[] = {'T', 'V', 'P', 'I', ImageSet::kCount, 0};
  std::copy(std::begin(header), std::end(header), blob.begin());
  // Palette entry 0 occupies offsets 6, 7 and 8, right after the header.
  blob[6] = blob[7] = blob[8] = zeroEntry;
  for (int i = 0; i < ImageSet::kCount; ++i) {
    // Every record is 13 bytes long, so a well-formed blob is exactly 6 + 768 + 13 × kCount bytes.
    const std::uint8_t record[] = {'i', 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0};
    blob.insert(blob.end(), std::begin(record), std::end(record));
  }
  return blob;
}

bool IsDark(Rgb pixel) {
  return pixel == kFieldBlack || pixel == clBlack;
}

class ImageSetTest : public ::testing::Test {
 protected:
  // Every fixture test reads the one shared panel set instead of parsing its own.
  const ImageSet& images = ImageSet::Panel();

  // Looks up a pixel's palette index in the image, then turns it into a colour through the set's
  // palette.
  Rgb PixelRgb(int index, int x, int y) const {
    return images.Colour(images.Image(index).At(x, y));
  }
};

TEST_F(ImageSetTest, EveryImageHasItsIndexNameAndSize) {
  const std::vector<Expected> table = ExpectedImages();
  // These two checks tie the parsed set and the expected table to the same kCount. A missing or
  // extra table row therefore fails here, before any per-image comparison.
  ASSERT_EQ(ImageSetPeer(images).Count(), ImageSet::kCount);
  ASSERT_EQ(table.size(), static_cast<std::size_t>(ImageSet::kCount));
  for (const Expected& e : table) {
    const ImageRecord& image = images.Image(e.index);
    EXPECT_EQ(image.name, e.name) << "image " << e.index;
    EXPECT_EQ(image.width, e.width) << e.name;
    EXPECT_EQ(image.height, e.height) << e.name;
  }
}

TEST_F(ImageSetTest, PaletteIndexZeroIsBlackStoredAndDrawn) {
  EXPECT_EQ(kPanelImagesBlob[6] | kPanelImagesBlob[7] | kPanelImagesBlob[8], 0);
  EXPECT_EQ(images.Colour(0), clBlack);
  // Whatever a blob stores in entry 0, it is drawn black.
  const auto blob = TinyBlob(200);
  // The blob stores 200 in all three bytes of entry 0. Colour(0) still returns clBlack, so Colour
  // does not simply hand back the stored entry for index 0.
  EXPECT_EQ(ImageSet(blob).Colour(0), clBlack);
}

TEST(ImageSetParseTest, MalformedBlobsAreRefused) {
  const auto good = TinyBlob(0);
  ASSERT_NO_THROW(ImageSet{good});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> blob;
  };
  // Each case starts as a copy of the good blob and is then broken in one way: a changed magic
  // byte, a lowered count, one byte cut off the end, one byte added, or no bytes at all.
  std::vector<Case> cases = {{"bad magic", good},
                             {"wrong count", good},
                             {"truncated", {good.begin(), good.end() - 1}},
                             {"trailing byte", good},
                             {"empty", {}}};
  cases[0].blob[0] = 'X';
  cases[1].blob[4] = ImageSet::kCount - 1;
  cases[3].blob.push_back(0);
  for (const Case& c : cases) EXPECT_THROW(ImageSet{c.blob}, std::runtime_error) << c.what;
}

TEST_F(ImageSetTest, BackgroundHoldsTheYellowCaptionsWhereTheNormalLookDrawsThem) {
  struct Placement {
    int index;
    int x;
    int y;
  };
  // The offsets at which each yellow caption sits inside the background image "zota".
  const Placement placements[] = {{img::ato_y, 13, 5},      {img::active_y, 91, 14},
                                  {img::mainP_y, 229, 52},  {img::stop_y, 48, 112},
                                  {img::slow_y, 92, 112},   {img::normal_y, 135, 112},
                                  {img::racing_y, 179, 112}};
  for (const Placement& p : placements) {
    const ImageRecord& image = images.Image(p.index);
    int differing = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        differing += PixelRgb(img::zota, p.x + x, p.y + y) != PixelRgb(p.index, x, y);
    EXPECT_EQ(differing, 0) << image.name;
  }
}

// Rectangles that must be dark so that blanking them, or drawing over them, shows nothing of the
// art beneath: every cell of the background the painter fills, and the parts of the heading and
// the RACING label that reach into the digit field and the RACING bar.
TEST_F(ImageSetTest, ImagesAreDarkWhereOtherPaintsLand) {
  struct DarkRect {
    int index;
    Rect rect;
    const char* what;
  };
  // Rectangles are walked with top and left inclusive and bottom and right exclusive. For example,
  // {41, 23, 76, 104} covers x from 41 to 75 and y from 23 to 103.
  const DarkRect cases[] = {
      {img::zota, {41, 23, 76, 104}, "group 0 digit"},
      {img::zota, {89, 23, 124, 104}, "group 1 tens"},
      {img::zota, {129, 23, 164, 104}, "group 1 units"},
      {img::zota, {174, 46, 199, 104}, "group 2 tens"},
      {img::zota, {202, 46, 227, 104}, "group 2 units"},
      {img::zota, RegionRect(Region::BigColonArea), "big colon"},
      {img::zota, RegionRect(Region::SmallColonArea), "small colon"},
      {img::zota, RegionRect(Region::StopBar), "STOP bar"},
      {img::zota, RegionRect(Region::SlowBar), "SLOW bar"},
      {img::zota, RegionRect(Region::NormalBar), "NORMAL bar"},
      {img::zota, RegionRect(Region::RacingBar), "RACING bar"},
      {img::zota, RegionRect(Region::InternalBox), "internal box"},
      {img::zota, RegionRect(Region::ExternalBox), "external box"},
      {img::zota, RegionRect(Region::DangerBox), "danger box"},
      {img::ato_y, {28, 18, 74, 30}, "yellow heading over the digit field"},
      {img::ato_r, {28, 18, 74, 30}, "red heading over the digit field"},
      {img::racing_y, {0, 8, 29, 9}, "RACING label over its bar"},
  };
  for (const DarkRect& c : cases) {
    int lit = 0;
    for (int y = c.rect.top; y < c.rect.bottom; ++y)
      for (int x = c.rect.left; x < c.rect.right; ++x) lit += !IsDark(PixelRgb(c.index, x, y));
    EXPECT_EQ(lit, 0) << c.what;
  }
}

// Drawing one form of a caption, label, colon or digit over the other replaces it completely:
// the forms share their lit pixels, and whatever the upper one does not cover is field black.
TEST_F(ImageSetTest, EachYellowRedPairCoversItsPartner) {
  std::vector<std::pair<int, int>> pairs = {
      {img::mainP_y, img::mainP_r},   {img::inter_y, img::inter_r},   {img::ato_y, img::ato_r},
      {img::active_y, img::active_r}, {img::stop_y, img::stop_r},     {img::slow_y, img::slow_r},
      {img::normal_y, img::normal_r}, {img::racing_y, img::racing_r}, {img::COLON_S, img::COLON_S2},
      {img::COLON_B, img::COLON_B2}};
  for (int d = 0; d < 10; ++d) {
    // The red form of each digit sits one alert stride after its yellow form, for both the big and
    // the small family.
    pairs.push_back({img::BigDigitBase + d, img::BigDigitBase + img::BigAlertStride + d});
    pairs.push_back({img::SmallDigitBase + d, img::SmallDigitBase + img::SmallAlertStride + d});
  }
  // The green fills stand out from field black, so any pixel that neither image paints is counted
  // as a failure.
  Canvas picture(kPictureWidth, kPictureHeight, clGreen);
  for (auto [yellow, red] : pairs) {
    for (auto [under, over] : {std::pair{yellow, red}, std::pair{red, yellow}}) {
      const ImageRecord& u = images.Image(under);
      const ImageRecord& o = images.Image(over);
      Canvas canvas(kPanelWidth, kPanelHeight, clGreen);
      Painter painter(images, canvas, picture);
      painter.DrawImage(canvas, 0, 0, under);
      painter.DrawImage(canvas, 0, 0, over);
      int leftOver = 0;
      int litDiffers = 0;
      for (int y = 0; y < u.height; ++y)
        for (int x = 0; x < u.width; ++x) {
          // Any part of the under image that the over image does not reach must already be field
          // black. For example, red STOP (25×7) drawn over yellow STOP (26×7) leaves column 25 of
          // yellow STOP showing, so that column must be field black.
          if (x >= o.width || y >= o.height)
            leftOver += canvas.Pixel(x, y) != kFieldBlack;
          else
            litDiffers +=
                (PixelRgb(under, x, y) == kFieldBlack) != (canvas.Pixel(x, y) == kFieldBlack);
        }
      EXPECT_EQ(leftOver, 0) << o.name << " over " << u.name;
      EXPECT_EQ(litDiffers, 0) << o.name << " over " << u.name;
    }
  }
}

}  // namespace
}  // namespace tavorin
