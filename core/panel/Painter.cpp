#include "Painter.h"

#include <algorithm>

#include "ImageIndex.h"

namespace tavorin {

Painter::Painter(const ImageSet& images, Canvas& panelCanvas, Canvas& pictureCanvas)
    : images_(images), panel_(panelCanvas), picture_(pictureCanvas) {}

void Painter::DrawImage(Canvas& canvas, int x, int y, int index) {
  const ImageRecord& image = images_.Image(index);
  const Rect placed{x, y, x + image.width, y + image.height};
  const Rect r = Intersect(placed, canvas.Bounds());
  if (r.Empty()) return;
  for (int row = r.top; row < r.bottom; ++row) {
    const std::uint8_t* src = &image.pixels[static_cast<std::size_t>((row - y) * image.width)];
    Rgb* dst = canvas.Row(row);
    for (int col = r.left; col < r.right; ++col) dst[col] = images_.Colour(src[col - x]);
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

void Painter::DrawNumber(std::uint8_t value, int group, bool alert) {
  // Values of 100 and more keep to the digit images: the tens digit is taken mod 10.
  const int tens = (value / 10) % 10;
  const int units = value % 10;
  const int big = img::BigDigitBase + 21 * alert;
  const int small = img::SmallDigitBase + 20 * alert;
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
  constexpr Region bars[] = {Region::StopBar, Region::SlowBar, Region::NormalBar,
                             Region::RacingBar};
  for (int m = mdStop; m <= mdRacing; ++m)
    panel_.FillRect(RegionRect(bars[m]), m == mode ? clRed : clBlack);
}

void Painter::PaintAlertLook() {
  DrawImage(Region::SmallColonArea, img::COLON_S2);
  DrawImage(Region::BigColonArea, img::COLON_B2);
  DrawImage(Region::DangerBox, img::danger_r);
  DrawImage(panel_, 13, 5, img::ato_r);
  DrawImage(panel_, 91, 14, img::active_r);
  DrawImage(panel_, 229, 52, img::mainP_r);
  DrawImage(Region::InternalBox, img::inter_r);
  DrawImage(panel_, 48, 112, img::stop_r);
  DrawImage(panel_, 92, 112, img::slow_r);
  DrawImage(panel_, 135, 112, img::normal_r);
  DrawImage(panel_, 179, 112, img::racing_r);
}

void Painter::PaintNormalLook() {
  DrawImage(panel_, 13, 5, img::ato_y);
  DrawImage(panel_, 91, 14, img::active_y);
  DrawImage(panel_, 229, 52, img::mainP_y);
  BlankRegion(Region::DangerBox);
  DrawImage(panel_, 48, 112, img::stop_y);
  DrawImage(panel_, 92, 112, img::slow_y);
  DrawImage(panel_, 135, 112, img::normal_y);
  DrawImage(panel_, 179, 112, img::racing_y);
  BlankRegion(Region::DigitField);
}

void Painter::PaintInitialPanel() {
  DrawImage(panel_, 0, 0, img::zota);
  panel_.FillRect(RegionRect(Region::NormalBar), clRed);
  DrawImage(Region::ExternalBox, img::exter_r);
}

}  // namespace tavorin
