// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "Painter.h"

#include <algorithm>

#include "ImageIndex.h"
#include "PanelLabels.h"

namespace tavorin {

Painter::Painter(const ImageSet& images, Canvas& panelCanvas, Canvas& pictureCanvas)
    : images_(images), panel_(panelCanvas), picture_(pictureCanvas) {}

// Clips the placed image to the canvas, then copies row by row from the first visible pixel. For
// an image 10 wide placed at x = -3, r.left is 0, and each row starts at offset (row - y) * 10 +
// 3.
void Painter::DrawImage(Canvas& canvas, int x, int y, int index) {
  const ImageRecord& image = images_.Image(index);
  const Rect placed{x, y, x + image.width, y + image.height};
  const Rect r = Intersect(placed, canvas.Bounds());
  if (r.Empty()) return;
  for (int row = r.top; row < r.bottom; ++row) {
    const auto from = static_cast<std::size_t>((row - y) * image.width + (r.left - x));
    Rgb* dst = canvas.Row(row) + r.left;
    const int width = r.right - r.left;
    // Images kept by KeepAsColours are copied straight; all others are converted pixel by pixel
    // through the palette.
    if (!image.colours.empty()) {
      std::copy_n(&image.colours[from], width, dst);
    } else {
      const std::uint8_t* src = &image.pixels[from];
      for (int col = 0; col < width; ++col) dst[col] = images_.Colour(src[col]);
    }
  }
  canvas.MarkDamaged(r);
}

void Painter::DrawImage(Region region, int index) {
  const Rect r = RegionRect(region);
  DrawImage(panel_, r.left, r.top, index);
}

void Painter::BlankRegion(Region region) {
  panel_.FillRect(RegionRect(region), clBlack);
}

// A true alert adds one stride and picks the red family. For example, 45 in group 1 with alert set
// gives tens 4 and units 5 from base 19 + 21 = 40, so images 44 and 45. A group other than 0, 1 or
// 2 draws nothing.
void Painter::DrawNumber(std::uint8_t value, int group, bool alert) {
  // Values of 100 and more keep to the digit images: the tens digit is taken mod 10.
  const int tens = (value / 10) % 10;
  const int units = value % 10;
  const int big = img::BigDigitBase + img::BigAlertStride * alert;
  const int small = img::SmallDigitBase + img::SmallAlertStride * alert;
  switch (group) {
    case 0:
      DrawImage(panel_, 41, 23, big + units);
      break;
    case 1:
      DrawImage(panel_, 89, 23, big + tens);
      DrawImage(panel_, 129, 23, big + units);
      break;
    case 2:
      DrawImage(panel_, 174, 46, small + tens);
      DrawImage(panel_, 202, 46, small + units);
      break;
    default:
      break;
  }
}

void Painter::PaintModeBars(TPanelMode mode) {
  // Indexed by the mode's value, so the array order must match TPanelMode. The chosen mode's bar
  // is red and the other three are black.
  constexpr Region bars[] = {Region::StopBar, Region::SlowBar, Region::NormalBar,
                             Region::RacingBar};
  for (int m = mdStop; m <= mdRacing; ++m)
    panel_.FillRect(RegionRect(bars[m]), m == mode ? clRed : clBlack);
}

void Painter::PaintAlertLook() {
  DrawImage(Region::SmallColonArea, img::COLON_S2);
  DrawImage(Region::BigColonArea, img::COLON_B2);
  DrawImage(Region::DangerBox, img::danger_r);
  // Every caption in kPanelLabels is redrawn at its own spot in its red image.
  for (const PanelLabel& label : kPanelLabels) DrawImage(panel_, label.x, label.y, label.red);
  DrawImage(Region::InternalBox, img::inter_r);
}

void Painter::PaintNormalLook() {
  // Undoes PaintAlertLook: yellow captions, an empty danger box, and a black digit field. Both
  // colon areas lie inside that field.
  for (const PanelLabel& label : kPanelLabels) DrawImage(panel_, label.x, label.y, label.yellow);
  BlankRegion(Region::DangerBox);
  BlankRegion(Region::DigitField);
}

// The full background image goes first at the origin, so the NORMAL bar and the external box are
// painted over it.
void Painter::PaintInitialPanel() {
  DrawImage(panel_, 0, 0, img::zota);
  panel_.FillRect(RegionRect(Region::NormalBar), clRed);
  DrawImage(Region::ExternalBox, img::exter_r);
}

}  // namespace tavorin
