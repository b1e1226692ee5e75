// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QWidget>

namespace tavorin {

// A picture stretched to fill the widget pixel for pixel: at a whole multiple of its size, and at
// every scale factor, each of its pixels becomes a square block of its own colour, never a blur.
class PixelPicture : public QWidget {
 public:
  PixelPicture(QImage image, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage image_;
};

}  // namespace tavorin
