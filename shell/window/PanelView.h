#pragma once

#include <QWidget>

#include "Canvas.h"

namespace tavorin {

// Shows a retained canvas at 1:1 and reports mouse presses on it. Repaints only the rectangles
// it is told have changed.
class PanelView : public QWidget {
  Q_OBJECT

 public:
  PanelView(const Canvas& canvas, QWidget* parent);

  // Asks for a repaint of exactly the canvas's damaged rectangles, then forgets them.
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
  const Canvas& canvas_;
};

}  // namespace tavorin
