#include "PanelView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tavorin {

PanelView::PanelView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setFixedSize(canvas.Width(), canvas.Height());
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // The right button's press goes to the panel like any other; the menu opens on its release.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void PanelView::FlushDamage(Canvas& canvas) {
  for (const Rect& r : canvas.Damage()) update(QRect(r.left, r.top, r.Width(), r.Height()));
  canvas.ClearDamage();
}

void PanelView::paintEvent(QPaintEvent* event) {
  // A view over the canvas's own pixels: nothing is copied before the blit.
  const QImage image(reinterpret_cast<const uchar*>(canvas_.Bits()), canvas_.Width(),
                     canvas_.Height(), canvas_.Width() * 4, QImage::Format_RGB32);
  QPainter painter(this);
  // At a scale factor (always a whole one) each canvas pixel becomes a square block, never a blur.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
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
