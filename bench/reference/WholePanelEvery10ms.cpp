// The yardstick for the program's running cost: a window that shows the same 288x132 panel and
// repaints all of it every 10 ms, through the same toolkit.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "Canvas.h"
#include "ImageSet.h"
#include "Painter.h"

namespace {

class WholePanel : public QWidget {
 public:
  WholePanel() {
    tavorin::Canvas picture(tavorin::kPictureWidth, tavorin::kPictureHeight, tavorin::clGreen);
    tavorin::Painter(tavorin::ImageSet::Panel(), panel_, picture).PaintInitialPanel();
    setFixedSize(tavorin::kPanelWidth, tavorin::kPanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { update(); });
    timer_.start(10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage image(reinterpret_cast<const uchar*>(panel_.Bits()), panel_.Width(),
                       panel_.Height(), panel_.Width() * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
  }

 private:
  tavorin::Canvas panel_{tavorin::kPanelWidth, tavorin::kPanelHeight, tavorin::clBlack};
  QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  WholePanel window;
  window.show();
  return app.exec();
}
