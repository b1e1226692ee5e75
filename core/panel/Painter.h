// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "Canvas.h"
#include "ImageSet.h"
#include "PanelMode.h"
#include "Region.h"

namespace tavorin {

constexpr int kPanelWidth = 288;
constexpr int kPanelHeight = 132;
constexpr int kPictureWidth = 92;
constexpr int kPictureHeight = 122;

// Every paint of the panel and the birthday picture. Keeps no state of its own: what the panel
// shows lives in the canvas pixels.
class Painter {
 public:
  Painter(const ImageSet& images, Canvas& panelCanvas, Canvas& pictureCanvas);

  Canvas& PictureCanvas() { return picture_; }

  // Opaque copy of image `index` with its top-left at (x, y); pixels off the canvas are dropped.
  void DrawImage(Canvas& canvas, int x, int y, int index);
  // Draws `index` at the top-left corner of a region of the panel canvas.
  void DrawImage(Region region, int index);
  void BlankRegion(Region region);
  // Digit group 0 shows the units only; groups 1 and 2 show value mod 100 as two digits.
  void DrawNumber(std::uint8_t value, int group, bool alert);
  void PaintModeBars(TPanelMode mode);
  void PaintAlertLook();
  void PaintNormalLook();
  void PaintInitialPanel();

 private:
  const ImageSet& images_;
  Canvas& panel_;
  Canvas& picture_;
};

}  // namespace tavorin
