// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <vector>

#include "ImageIndex.h"
#include "ImageSet.h"
#include "Painter.h"
#include "PanelLabels.h"

namespace tavorin {
namespace {

// A digit image expected on a canvas: its top-left corner in canvas pixels and its index for
// ImageSet::Image. The cases list these in the order they are drawn.
struct Placement {
  int x;
  int y;
  int index;
};

// Fixture with a black panel canvas, a green picture canvas and a Painter bound to both. Tests
// that need an untouched canvas build their own Painter over a new one instead of using `painter`.
class PainterTest : public ::testing::Test {
 protected:
  const ImageSet& images = ImageSet::Panel();
  Canvas panel{kPanelWidth, kPanelHeight, clBlack};
  Canvas picture{kPictureWidth, kPictureHeight, clGreen};
  // Declared after images, panel and picture, so those members are already initialised when the
  // Painter constructor receives them.
  Painter painter{images, panel, picture};

  // True when the canvas shows image `index` with its top-left at (x, y).
  bool Shows(const Canvas& canvas, Placement p) const {
    // Checks every pixel of the image's rectangle against the palette colour of the matching image
    // pixel, and returns false at the first mismatch. Pixels outside the rectangle are never
    // looked at.
    const ImageRecord& image = images.Image(p.index);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (canvas.Pixel(p.x + x, p.y + y) != images.Colour(image.At(x, y))) return false;
    return true;
  }

  // The background with its start-up additions, painted by hand from the image set.
  Canvas Background() const {
    // Each panel pixel takes the colour of image zota at the same coordinates. This relies on zota
    // being at least as large as the panel.
    Canvas expected(kPanelWidth, kPanelHeight, clBlack);
    const ImageRecord& zota = images.Image(img::zota);
    for (int y = 0; y < kPanelHeight; ++y)
      for (int x = 0; x < kPanelWidth; ++x) expected.Row(y)[x] = images.Colour(zota.At(x, y));
    return expected;
  }

  // Collects the pixels of a half-open rectangle, row by row. For example, {45, 120, 75, 125}
  // yields 30 × 5 = 150 pixels.
  static std::vector<Rgb> Pixels(const Canvas& canvas, Rect r) {
    std::vector<Rgb> out;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) out.push_back(canvas.Pixel(x, y));
    return out;
  }

  // An empty rectangle has no pixels, so it passes for any colour.
  static bool AllOf(const Canvas& canvas, Rect r, Rgb colour) {
    for (Rgb p : Pixels(canvas, r))
      if (p != colour) return false;
    return true;
  }
};

// Each case draws on a fresh black canvas, so the damage list holds only what DrawNumber painted.
// The expected damage is one rectangle per drawn image, in drawing order.
TEST_F(PainterTest, DrawNumberPlacesExactlyTheDigitImagesOfItsGroup) {
  struct Case {
    std::uint8_t value;
    int group;
    bool alert;
    std::vector<Placement> drawn;
  };
  // Group 0 has one digit position, at (41, 23). Group 1 has two, at x 89 and 129. Group 2 has
  // two, at x 174 and 202. The alert flag selects different image indices for the same digits.
  const Case cases[] = {
      {7, 0, false, {{41, 23, 26}}},                  // BY-7
      {7, 0, true, {{41, 23, 47}}},                   // BR-7
      {123, 0, false, {{41, 23, 22}}},                // units only: BY-3
      {5, 1, false, {{89, 23, 19}, {129, 23, 24}}},   // leading zero: BY-0, BY-5
      {59, 2, true, {{174, 46, 55}, {202, 46, 59}}},  // SR-5, SR-9
      {0, 2, false, {{174, 46, 30}, {202, 46, 30}}},
      {99, 1, true, {{89, 23, 49}, {129, 23, 49}}},
      // Beyond two digits the pair shows the value mod 100 and stays within the digit images.
      {123, 1, false, {{89, 23, 21}, {129, 23, 22}}},
      {255, 2, true, {{174, 46, 55}, {202, 46, 55}}},
      {0, 3, true, {}},  // no such group: nothing drawn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "value " << int(c.value) << " group " << c.group << " alert " << c.alert);
    Canvas canvas(kPanelWidth, kPanelHeight, clBlack);
    Painter p(images, canvas, picture);
    p.DrawNumber(c.value, c.group, c.alert);
    // Damage rectangles are half-open: each runs from the image's top-left corner to one past its
    // bottom-right corner.
    std::vector<Rect> expectedDamage;
    for (const Placement& placed : c.drawn) {
      EXPECT_TRUE(Shows(canvas, placed)) << "image " << placed.index;
      const ImageRecord& image = images.Image(placed.index);
      expectedDamage.push_back(
          {placed.x, placed.y, placed.x + image.width, placed.y + image.height});
    }
    const auto damage = canvas.Damage();
    // Copying the damage into a vector makes the comparison check order and count, not just
    // coverage.
    EXPECT_EQ(std::vector<Rect>(damage.begin(), damage.end()), expectedDamage);
  }
}

// Each placement pushes the digit past at least one edge. Every panel pixel is checked: inside the
// image's rectangle it must hold the image colour, elsewhere it must keep the red fill. Any
// wrap-around or transparency would show up.
TEST_F(PainterTest, DrawImageIsOpaqueAndClippedAtEveryEdge) {
  // A big digit is drawn from its palette, a small one (drawn every tick) from its kept colours.
  const int big = img::BigDigitBase + 8;
  const int small = img::SmallDigitBase + img::SmallAlertStride + 8;
  // Negative coordinates clip the left or top of the image; large coordinates clip the right or
  // bottom.
  const Placement placements[] = {{-10, -20, big},  {270, 100, big},  {-34, 0, big},
                                  {288, 0, big},    {-10, -20, small}, {270, 100, small},
                                  {-24, 90, small}, {100, 131, small}};
  for (const Placement& p : placements) {
    const ImageRecord& digit = images.Image(p.index);
    Canvas canvas(kPanelWidth, kPanelHeight, clRed);
    // This DrawImage overload takes its target canvas explicitly rather than drawing onto the
    // Painter's panel.
    Painter(images, canvas, picture).DrawImage(canvas, p.x, p.y, p.index);
    for (int y = 0; y < kPanelHeight; ++y)
      for (int x = 0; x < kPanelWidth; ++x) {
        const bool covered =
            x >= p.x && x < p.x + digit.width && y >= p.y && y < p.y + digit.height;
        // Subtracting the placement maps panel coordinates back into image coordinates.
        const Rgb want = covered ? images.Colour(digit.At(x - p.x, y - p.y)) : clRed;
        ASSERT_EQ(canvas.Pixel(x, y), want) << digit.name << " at " << x << "," << y;
      }
  }
}

TEST_F(PainterTest, BlankRegionFillsExactlyItsRectangle) {
  Canvas canvas(kPanelWidth, kPanelHeight, clRed);
  Painter p(images, canvas, picture);
  p.BlankRegion(Region::StopBar);  // 45,120 .. 74,124 inclusive
  // The half-open rectangle 45..75 × 120..125 covers exactly the inclusive range given above.
  EXPECT_TRUE(AllOf(canvas, {45, 120, 75, 125}, clBlack));
  // One-pixel strips just left of, right of, above and below the bar must keep the red fill.
  for (Rect outside : {Rect{44, 120, 45, 125}, Rect{75, 120, 76, 125}, Rect{45, 119, 75, 120},
                       Rect{45, 125, 75, 126}})
    EXPECT_TRUE(AllOf(canvas, outside, clRed));
}

TEST_F(PainterTest, PaintModeBarsLeavesExactlyOneRedBar) {
  const Region bars[] = {Region::StopBar, Region::SlowBar, Region::NormalBar, Region::RacingBar};
  // `bar == mode` compares a bar index with a mode value. This assumes mdStop is 0 and the modes
  // run consecutively in the same order as `bars`.
  for (int mode = mdStop; mode <= mdRacing; ++mode) {
    // Starting from green forces every bar to be repainted, with the three inactive bars painted
    // black.
    Canvas canvas(kPanelWidth, kPanelHeight, clGreen);  // whatever the bars held before
    Painter(images, canvas, picture).PaintModeBars(static_cast<TPanelMode>(mode));
    for (int bar = 0; bar < 4; ++bar)
      EXPECT_TRUE(AllOf(canvas, RegionRect(bars[bar]), bar == mode ? clRed : clBlack))
          << "mode " << mode << " bar " << bar;
  }
}

TEST_F(PainterTest, InitialPanelIsBackgroundWithRedNormalBarAndExternalBox) {
  painter.PaintInitialPanel();
  Canvas expected = Background();
  expected.FillRect(RegionRect(Region::NormalBar), clRed);
  // Uses the DrawImage overload that takes a Region, through a Painter drawing onto `expected`.
  Painter(images, expected, picture).DrawImage(Region::ExternalBox, img::exter_r);
  EXPECT_EQ(Pixels(panel, panel.Bounds()), Pixels(expected, expected.Bounds()));
}

TEST_F(PainterTest, BlankingDigitAreasRemovesDigitsOfEitherColourButNotTheSmallPair) {
  painter.PaintInitialPanel();
  // Both digit colours are tried, so the blanking does not depend on which one was drawn.
  for (bool alert : {false, true}) {
    painter.DrawNumber(8, 0, alert);
    painter.BlankRegion(Region::SingleDigitArea);
    EXPECT_TRUE(AllOf(panel, RegionRect(Region::SingleDigitArea), clBlack)) << alert;
  }
  painter.DrawNumber(88, 1, true);
  painter.DrawNumber(88, 2, true);
  painter.BlankRegion(Region::DigitField);
  EXPECT_TRUE(AllOf(panel, RegionRect(Region::DigitField), clBlack));
  // After blanking, the group 2 pair drawn as 88 still shows image 58 at both positions, so
  // DigitField does not cover that pair.
  EXPECT_TRUE(Shows(panel, {174, 46, 58}));
  EXPECT_TRUE(Shows(panel, {202, 46, 58}));
}

TEST_F(PainterTest, NormalLookAfterAlertLookRestoresTheYellowCaptions) {
  painter.PaintInitialPanel();
  // A copy of the start-up panel that supplies the expected pixels of the yellow captions.
  const Canvas before = panel;
  painter.PaintAlertLook();
  EXPECT_TRUE(Shows(panel, {229, 19, img::inter_r}));
  EXPECT_TRUE(Shows(panel, {223, 112, img::danger_r}));
  for (const PanelLabel& label : kPanelLabels)
    EXPECT_TRUE(Shows(panel, {label.x, label.y, label.red})) << "image " << label.red;
  painter.PaintNormalLook();

  // Each caption as the start-up panel had it, but the heading's lower left, which reaches into
  // the digit field that the normal look blanks.
  const Rect field = RegionRect(Region::DigitField);
  for (const PanelLabel& label : kPanelLabels) {
    const ImageRecord& image = images.Image(label.yellow);
    for (int y = label.y; y < label.y + image.height; ++y)
      for (int x = label.x; x < label.x + image.width; ++x) {
        // The union equals the field only when the pixel lies inside it. Those pixels are expected
        // to be black; every other pixel must be as before.
        const bool blanked = Unite(field, {x, y, x + 1, y + 1}) == field;
        EXPECT_EQ(panel.Pixel(x, y), blanked ? clBlack : before.Pixel(x, y))
            << "image " << label.yellow << " at " << x << "," << y;
      }
  }
  EXPECT_TRUE(AllOf(panel, RegionRect(Region::DangerBox), clBlack));
  EXPECT_TRUE(AllOf(panel, RegionRect(Region::DigitField), clBlack));
  EXPECT_TRUE(Shows(panel, {229, 19, img::inter_r})) << "the internal box is left to the buttons";
}

// 101 separate changes must end up as at most 24 damage rectangles, with each change still inside
// one of them.
TEST(CanvasTest, DamageListStaysBoundedAndCoversEveryChange) {
  Canvas canvas(kPanelWidth, kPanelHeight, clBlack);
  std::vector<Rect> changed;
  for (int i = 0; i < 100; ++i) {
    // Each rectangle is 2 wide and 1 tall, stepping along a diagonal; i = 99 gives {198, 99, 200,
    // 100}. None of them overlap, so the canvas must merge them to stay within the bound.
    changed.push_back({i * 2, i, i * 2 + 2, i + 1});
    canvas.FillRect(changed.back(), clRed);
  }
  canvas.FillRect({-5, -5, 3, 3}, clRed);  // clipped to the canvas
  changed.push_back({0, 0, 3, 3});
  EXPECT_LE(canvas.Damage().size(), 24u);
  for (const Rect& c : changed) {
    bool covered = false;
    // Unite(d, c) == d holds only when c lies entirely inside d.
    for (const Rect& d : canvas.Damage()) covered = covered || Unite(d, c) == d;
    EXPECT_TRUE(covered) << c.left << "," << c.top;
  }
}

}  // namespace
}  // namespace tavorin
