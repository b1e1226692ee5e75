// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "PanelView.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cstring>

namespace tavorin {
namespace {

QRect ToQRect(const Rect& r) {
  return {r.left, r.top, r.Width(), r.Height()};
}

// The backing store's image when the canvas's pixels can be copied into it as they are: 32-bit,
// opaque, at a whole scale factor; otherwise null, and Qt's painter draws them.
QImage* CopyTarget(QPaintDevice* device) {
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const qreal ratio = image->devicePixelRatio();
  const bool whole = ratio >= 1 && qFuzzyCompare(ratio, qreal(qRound(ratio)));
  const bool layout = image->format() == QImage::Format_RGB32 ||
                      image->format() == QImage::Format_ARGB32_Premultiplied;
  return whole && layout ? image : nullptr;
}

// Copies `part` of the canvas into the image at `at` (the image's own pixels), each canvas pixel
// becoming a square block of scale x scale: crisp at any whole scale factor.
void CopyScaled(const Canvas& canvas, const QRect& part, QImage& image, QPoint at, int scale) {
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const std::size_t blockRowBytes = static_cast<std::size_t>(part.width() * scale) * 4;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const Rgb* from = canvas.Bits() + static_cast<std::ptrdiff_t>(y) * canvas.Width() + part.left();
    auto* first = reinterpret_cast<Rgb*>(bits + (at.y() + y * scale) * stride) +
                  (at.x() + part.left() * scale);
    if (scale == 1) {
      std::memcpy(first, from, blockRowBytes);
      continue;
    }
    for (int x = 0; x < part.width(); ++x) std::fill_n(first + x * scale, scale, from[x]);
    for (int copy = 1; copy < scale; ++copy)
      std::memcpy(reinterpret_cast<uchar*>(first) + copy * stride, first, blockRowBytes);
  }
}

// The rows of `part` from the first to the last holding a canvas pixel that differs from what the
// image shows of it, the canvas placed at `at` in the image's own pixels and drawn at `scale`;
// empty when the image already shows all of `part`.
QRect ChangedRows(const Canvas& canvas, const QRect& part, const QImage& image, QPoint at,
                  int scale) {
  const uchar* bits = image.constBits();
  const qsizetype stride = image.bytesPerLine();
  const auto rowDiffers = [&](int y) {
    const Rgb* wanted =
        canvas.Bits() + static_cast<std::ptrdiff_t>(y) * canvas.Width() + part.left();
    const auto* shown = reinterpret_cast<const Rgb*>(bits + (at.y() + y * scale) * stride) +
                        (at.x() + part.left() * scale);
    if (scale == 1) return std::memcmp(shown, wanted, part.width() * sizeof(Rgb)) != 0;
    for (int x = 0; x < part.width(); ++x)
      if (shown[x * scale] != wanted[x]) return true;
    return false;
  };
  int top = part.top(), bottom = part.bottom();
  while (top <= bottom && !rowDiffers(top)) ++top;
  while (bottom > top && !rowDiffers(bottom)) --bottom;
  return top > bottom ? QRect() : QRect(part.left(), top, part.width(), bottom - top + 1);
}

}  // namespace

PanelView::PanelView(const Canvas& canvas, QWidget* parent)
    : QWidget(parent),
      canvas_(canvas),
      // A view over the canvas's own pixels: nothing is copied before the blit.
      image_(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(),
             canvas.Width() * 4, QImage::Format_RGB32) {
  setFixedSize(canvas.Width(), canvas.Height());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // The right button's press goes to the panel like any other; the menu opens on its release.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void PanelView::FlushDamage(Canvas& canvas) {
  if (canvas.Damage().empty()) return;
  if (!ShowNow(canvas.Damage()))
    for (const Rect& r : canvas.Damage()) update(ToQRect(r));
  canvas.ClearDamage();
}

bool PanelView::ShowNow(std::span<const Rect> damage) {
  QWidget* top = window();
  QWindow* shown = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (!isVisible() || !shown || !shown->isExposed() || !store || store->size() != top->size())
    return false;
  const bool direct = directPut_.Ready(*shown);
  const QPoint at = mapTo(top, QPoint(0, 0));
  QRegion changed;
  if (direct) {
    // Qt is told the whole window is painted: the region it keeps of what its own next flush
    // must still send stays one rectangle instead of growing by every rectangle painted here.
    // An opaque window (the only kind shown directly) keeps the pixels not painted now.
    if (wholeWindow_.boundingRect() != top->rect()) wholeWindow_ = QRegion(top->rect());
    changed = wholeWindow_;
  } else {
    for (const Rect& r : damage) changed += ToQRect(r).translated(at);
  }
  store->beginPaint(changed);
  QImage* image = CopyTarget(store->paintDevice());
  if (image == nullptr) {
    QPainter painter(store->paintDevice());
    painter.translate(at);
    for (const Rect& r : damage) Draw(painter, ToQRect(r));
  } else {
    const int scale = qRound(image->devicePixelRatio());
    for (const Rect& r : damage) {
      // Sent straight to the window, only what differs from what it already shows goes: the
      // digit a tick repaints unchanged costs nothing.
      const QRect part =
          direct ? ChangedRows(canvas_, ToQRect(r), *image, at * scale, scale) : ToQRect(r);
      if (part.isEmpty()) continue;
      CopyScaled(canvas_, part, *image, at * scale, scale);
      if (direct) directPut_.Put(*image, QRect((part.topLeft() + at) * scale, part.size() * scale));
    }
  }
  store->endPaint();
  if (direct && image)
    directPut_.Send();
  else
    store->flush(changed, shown);
  return true;
}

void PanelView::Draw(QPainter& painter, const QRect& part) const {
  // At a scale factor (always a whole one) each canvas pixel becomes a square block, never a blur.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(part.topLeft(), image_, part);
}

void PanelView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  for (const QRect& r : event->region()) Draw(painter, r);
}

void PanelView::mousePressEvent(QMouseEvent* event) {
  // The side buttons of a mouse (back, forward and the like) press nothing.
  constexpr Qt::MouseButtons kFaceButtons = Qt::LeftButton | Qt::RightButton | Qt::MiddleButton;
  if (!(kFaceButtons & event->button())) return;
  const QPoint p = event->position().toPoint();
  emit pressed(p.x(), p.y());
}

void PanelView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Each press of a double-click counts as a press.
  mousePressEvent(event);
}

void PanelView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && rect().contains(event->position().toPoint()))
    emit rightReleased(event->globalPosition().toPoint());
}

}  // namespace tavorin
