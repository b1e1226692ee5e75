// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

// The window both yardsticks for the program's running cost are made of: the same 288x132 panel,
// painted once, through the same toolkit, with a 10 ms timer whose beat runs `onBeat`.
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "Canvas.h"
#include "ImageSet.h"
#include "Painter.h"

namespace tavorin::reference {

class ReferenceWindow : public QWidget {
 public:
  explicit ReferenceWindow(std::function<void(QWidget&)> onBeat) : onBeat_(std::move(onBeat)) {
    Canvas picture(kPictureWidth, kPictureHeight, clGreen);
    Painter(ImageSet::Panel(), panel_, picture).PaintInitialPanel();
    setFixedSize(kPanelWidth, kPanelHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { onBeat_(*this); });
    timer_.start(10);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const QImage image(reinterpret_cast<const uchar*>(panel_.Bits()), panel_.Width(),
                       panel_.Height(), panel_.Width() * 4, QImage::Format_RGB32);
    QPainter(this).drawImage(0, 0, image);
  }

 private:
  Canvas panel_{kPanelWidth, kPanelHeight, clBlack};
  QTimer timer_;
  std::function<void(QWidget&)> onBeat_;
};

}  // namespace tavorin::reference
