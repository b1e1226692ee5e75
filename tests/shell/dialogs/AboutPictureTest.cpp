// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The About box's picture at the scale factor this executable runs at (ctest runs it at 1 and 2).
#include <gtest/gtest.h>

#include <QImage>

#include "AboutBox.h"
#include "OffscreenApp.h"
#include "ProgramPicture.h"

namespace tavorin {
namespace {

TEST(AboutPictureTest, EachPixelOfThePictureIsASquareBlockOfItsOwnColourAtEveryScale) {
  OffscreenApp();
  const int scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toInt();
  const AboutBox box(false, nullptr);
  ASSERT_EQ(box.devicePixelRatio(), scale) << "QT_SCALE_FACTOR did not take";
  const QImage source = ProgramPicture();
  ASSERT_EQ(source.size(), QSize(47, 40));
  const QImage shown = box.findChild<QWidget*>(QStringLiteral("picture"))->grab().toImage();
  // Twice the picture's size in the box's pixels, each of them `scale` device pixels wide.
  const int block = 2 * scale;
  ASSERT_EQ(shown.size(), source.size() * block);
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      ASSERT_EQ(shown.pixel(x, y), source.pixel(x / block, y / block)) << x << "," << y;
}

}  // namespace
}  // namespace tavorin
