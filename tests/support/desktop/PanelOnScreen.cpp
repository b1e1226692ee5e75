// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelOnScreen.h"

#include "ImageSet.h"
#include "Painter.h"

namespace tavorin::e2e {
namespace {

// Two half-open rectangles in panel coordinates: (100, 50) lies among the big digits, (200, 50) in
// the small pair and (200, 30) in neither.
bool InDigitCells(int x, int y) {
  const bool bigDigitsAndColons = x >= 41 && x < 174 && y >= 23 && y < 105;
  const bool smallPair = x >= 174 && x < 227 && y >= 46 && y < 104;
  return bigDigitsAndColons || smallPair;
}

}  // namespace

Canvas InitialPanel() {
  Canvas panel(kPanelWidth, kPanelHeight, clBlack);
  Canvas picture(kPictureWidth, kPictureHeight, clGreen);
  // The panel is painted on black, with a green picture canvas given alongside; only the panel is
  // returned.
  Painter(ImageSet::Panel(), panel, picture).PaintInitialPanel();
  return panel;
}

Canvas CanvasFromGrab(const std::vector<std::uint32_t>& screen) {
  Canvas panel(kPanelWidth, kPanelHeight, clBlack);
  // A grab of another size is not copied at all, not even in part.
  if (screen.size() != static_cast<std::size_t>(kPanelWidth * kPanelHeight)) return panel;
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x)
      panel.Row(y)[x] = 0xFF000000u | screen[static_cast<std::size_t>(y * kPanelWidth + x)];
  return panel;
}

int MismatchesOutsideDigitCells(const std::vector<std::uint32_t>& screen, const Canvas& expected) {
  // A grab of the wrong size counts as every pixel of the panel differing.
  if (screen.size() != static_cast<std::size_t>(kPanelWidth * kPanelHeight))
    return kPanelWidth * kPanelHeight;
  int mismatches = 0;
  for (int y = 0; y < kPanelHeight; ++y)
    for (int x = 0; x < kPanelWidth; ++x)
      if (!InDigitCells(x, y) && screen[static_cast<std::size_t>(y * kPanelWidth + x)] !=
                                     (expected.Pixel(x, y) & 0xFFFFFFu))
        ++mismatches;
  return mismatches;
}

}  // namespace tavorin::e2e
