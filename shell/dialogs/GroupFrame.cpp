#include "GroupFrame.h"

#include <QPainter>
#include <QStyle>

namespace tavorin {

namespace {

constexpr int kCaptionLeft = 6;
constexpr int kCaptionPadding = 2;
constexpr qreal kFrameRadius = 2;

}  // namespace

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
