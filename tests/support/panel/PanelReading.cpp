// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelReading.h"

#include <array>
#include <initializer_list>
#include <span>

#include "ImageIndex.h"
#include "ImageSet.h"
#include "PanelLabels.h"
#include "Region.h"

namespace tavorin {
namespace {

bool Inside(Rect r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// True when the canvas shows image `index` with its top-left at (x, y). Pixels inside `skip`
// are not compared: other paints legitimately cover them (the heading reaches into the digit
// field, the RACING label into its bar).
bool Shows(const Canvas& canvas, int x, int y, int index, std::span<const Rect> skip = {}) {
  const ImageSet& images = ImageSet::Panel();
  const ImageRecord& image = images.Image(index);
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      if (canvas.Pixel(x + ix, y + iy) == images.Colour(image.At(ix, iy))) continue;
      // Only a differing pixel needs the (slower) look at what may cover it.
      bool skipped = false;
      for (Rect r : skip) skipped = skipped || Inside(r, x + ix, y + iy);
      if (!skipped) return false;
    }
  }
  return true;
}

bool AllBlack(const Canvas& canvas, Rect r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (canvas.Pixel(x, y) != clBlack) return false;
  return true;
}

// True when the rectangle still holds the start-up background.
bool ShowsBackground(const Canvas& canvas, Rect r) {
  const ImageSet& images = ImageSet::Panel();
  const ImageRecord& zota = images.Image(img::zota);
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (canvas.Pixel(x, y) != images.Colour(zota.At(x, y))) return false;
  return true;
}

// True when every pixel is blanked or still the background's, in any mix.
bool Dark(const Canvas& canvas, Rect r) {
  const ImageSet& images = ImageSet::Panel();
  const ImageRecord& zota = images.Image(img::zota);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const Rgb p = canvas.Pixel(x, y);
      if (p != clBlack && p != images.Colour(zota.At(x, y))) return false;
    }
  }
  return true;
}

// "_" blanked, "." background, "?" anything else.
std::string Unpainted(const Canvas& canvas, Rect r) {
  if (AllBlack(canvas, r)) return "_";
  if (ShowsBackground(canvas, r)) return ".";
  return "?";
}

struct Token {
  char colour = 0;  // 'Y' or 'R' for a digit or colon image, 0 otherwise
  std::string text;
};

// One digit cell. A big yellow digit is a column narrower than a red one; that column must be
// dark, so a red digit partly covered by a yellow one does not read as yellow.
Token ReadDigit(const Canvas& canvas, int x, int y, bool big) {
  const int yellowBase = big ? img::BigDigitBase : img::SmallDigitBase;
  const int redBase = yellowBase + (big ? img::BigAlertStride : img::SmallAlertStride);
  const Rect cell{x, y, x + (big ? 35 : 25), y + (big ? 81 : 58)};
  const bool spareColumnDark = !big || Dark(canvas, {x + 34, y, x + 35, y + 81});
  for (int d = 0; d < 10; ++d) {
    if (Shows(canvas, x, y, yellowBase + d) && spareColumnDark) {
      return {'Y', std::string(1, static_cast<char>('0' + d))};
    }
    if (Shows(canvas, x, y, redBase + d)) return {'R', std::string(1, static_cast<char>('0' + d))};
  }
  return {0, Unpainted(canvas, cell)};
}

Token ReadColon(const Canvas& canvas, Region region, int yellow, int red) {
  const Rect r = RegionRect(region);
  if (Shows(canvas, r.left, r.top, yellow)) return {'Y', ":"};
  if (Shows(canvas, r.left, r.top, red)) return {'R', ":"};
  return {0, Unpainted(canvas, r)};
}

// "Y12" when every cell is a digit or colon of one colour, "_" when all are blank, otherwise the
// cells one after another.
std::string Group(std::initializer_list<Token> cells) {
  const Token& first = *cells.begin();
  bool sameColour = true, sameText = true;
  for (const Token& t : cells) {
    sameColour = sameColour && t.colour == first.colour;
    sameText = sameText && t.text == first.text;
  }
  std::string out;
  if (sameColour && first.colour != 0) {
    out += first.colour;
    for (const Token& t : cells) out += t.text;
  } else if (sameColour && sameText) {
    out = first.text;
  } else {
    for (const Token& t : cells) {
      if (t.colour != 0) out += t.colour;
      out += t.text;
    }
  }
  return out;
}

std::string ReadDigits(const Canvas& c) {
  const Token g0 = ReadDigit(c, 41, 23, true);
  const Token bigColon = ReadColon(c, Region::BigColonArea, img::COLON_B, img::COLON_B2);
  const Token g1Tens = ReadDigit(c, 89, 23, true), g1Units = ReadDigit(c, 129, 23, true);
  const Token smallColon = ReadColon(c, Region::SmallColonArea, img::COLON_S, img::COLON_S2);
  const Token g2Tens = ReadDigit(c, 174, 46, false), g2Units = ReadDigit(c, 202, 46, false);
  return Group({g0}) + " " + Group({bigColon}) + " " + Group({g1Tens, g1Units}) + " " +
         Group({smallColon}) + " " + Group({g2Tens, g2Units});
}

std::string ReadBar(const Canvas& canvas) {
  constexpr std::array<std::pair<Region, const char*>, 4> bars = {{{Region::StopBar, "STOP"},
                                                                   {Region::SlowBar, "SLOW"},
                                                                   {Region::NormalBar, "NORMAL"},
                                                                   {Region::RacingBar, "RACING"}}};
  std::string red;
  int redCount = 0;
  for (const auto& [region, name] : bars) {
    const Rect r = RegionRect(region);
    bool allRed = true;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) allRed = allRed && canvas.Pixel(x, y) == clRed;
    if (allRed) {
      red = name;
      ++redCount;
    } else if (!Dark(canvas, r)) {
      return "?";
    }
  }
  if (redCount == 0) return "none";
  return redCount == 1 ? red : "?";
}

std::string ReadLook(const Canvas& canvas) {
  const Rect skip[] = {RegionRect(Region::DigitField), RegionRect(Region::StopBar),
                       RegionRect(Region::SlowBar), RegionRect(Region::NormalBar),
                       RegionRect(Region::RacingBar)};
  bool yellow = Dark(canvas, RegionRect(Region::DangerBox));
  bool red = Shows(canvas, RegionRect(Region::DangerBox).left, RegionRect(Region::DangerBox).top,
                   img::danger_r);
  for (const PanelLabel& l : kPanelLabels) {
    yellow = yellow && Shows(canvas, l.x, l.y, l.yellow, skip);
    red = red && Shows(canvas, l.x, l.y, l.red, skip);
  }
  return yellow ? "yellow" : red ? "red" : "mixed";
}

std::string ReadBox(const Canvas& canvas, Region region, std::initializer_list<int> candidates) {
  const Rect r = RegionRect(region);
  for (int index : candidates)
    if (Shows(canvas, r.left, r.top, index))
      return std::string(ImageSet::Panel().Image(index).name);
  if (AllBlack(canvas, r)) return "blank";
  return ShowsBackground(canvas, r) ? "background" : "?";
}

}  // namespace

PanelReading ReadPanel(const Canvas& panel) {
  return {ReadBar(panel), ReadLook(panel),
          ReadBox(panel, Region::InternalBox, {img::inter_y, img::inter_r}),
          ReadBox(panel, Region::ExternalBox, {img::exter_r}), ReadDigits(panel)};
}

bool Matches(const PanelReading& actual, const PanelReading& expected) {
  auto same = [](const std::string& a, const std::string& e) { return e.empty() || a == e; };
  return same(actual.bar, expected.bar) && same(actual.look, expected.look) &&
         same(actual.internalBox, expected.internalBox) &&
         same(actual.externalBox, expected.externalBox) && same(actual.digits, expected.digits);
}

void PrintTo(const PanelReading& r, std::ostream* os) {
  *os << "{bar " << r.bar << ", look " << r.look << ", internal " << r.internalBox << ", external "
      << r.externalBox << ", digits \"" << r.digits << "\"}";
}

}  // namespace tavorin
