// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PixelPicture.h"

#include <QPainter>
#include <utility>

namespace tavorin {

PixelPicture::PixelPicture(QImage image, QWidget* parent)
    : QWidget(parent), image_(std::move(image)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PixelPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Straight from the picture to the device's pixels, the nearest source pixel for each: a pixmap
  // scaled to the widget's size first would be smoothed again at a scale factor above 1.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect(), image_);
}

}  // namespace tavorin
