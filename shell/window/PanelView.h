// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <span>

#include "Canvas.h"
#include "X11Adapter.h"

namespace tavorin {

// Shows a retained canvas at 1:1 and reports mouse presses on it. Shows only the rectangles it
// is told have changed, at once, without a paint event or a turn of the event loop.
class PanelView : public QWidget {
  Q_OBJECT

 public:
  PanelView(const Canvas& canvas, QWidget* parent);

  // Shows exactly the canvas's damaged rectangles (or has Qt repaint them when the window cannot
  // show them now), then forgets them.
  void FlushDamage(Canvas& canvas);

 signals:
  void pressed(int x, int y);
  void rightReleased(QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Paints the damaged rectangles straight into the window's backing store and shows them, with
  // no paint event; false when the window cannot show them now (not shown yet, covered whole,
  // being resized), and Qt is asked to repaint them instead.
  bool ShowNow(std::span<const Rect> damage);
  void Draw(QPainter& painter, const QRect& part) const;

  const Canvas& canvas_;
  // The canvas's pixels as Qt's painter reads them.
  const QImage image_;
  X11DirectPut directPut_;
  QRegion wholeWindow_;
};

}  // namespace tavorin
