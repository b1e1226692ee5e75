// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "GroupFrame.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tavorin {

namespace {

constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;
constexpr qreal kFrameRadius = 2;
// Room between the last control (or the caption) and the frame's right edge line.
constexpr int kRightMargin = 2;

}  // namespace

int GroupFrame::WidthNeeded(int furthestRight) const {
  int right =
      std::max(furthestRight, kCaptionLeft + QFontMetrics(font()).horizontalAdvance(title()) +
                                  2 * kCaptionPadding);
  for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    right = std::max(right, control->geometry().right() + 1);
  return right + kRightMargin;
}

void GroupFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  // The frame is drawn here rather than by the style, which would start it below the caption.
  const QRectF frame = QRectF(rect()).adjusted(0.5, metrics.height() / 2 + 0.5, -0.5, -0.5);
  painter.setPen(palette().color(QPalette::Mid));
  painter.setBrush(palette().color(QPalette::Window).darker(103));
  painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);

  if (title().isEmpty()) return;
  const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * kCaptionPadding,
                      metrics.height());
  painter.fillRect(caption, palette().window());
  style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                        isEnabled(), title(), QPalette::WindowText);
}

}  // namespace tavorin
