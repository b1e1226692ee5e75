// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "CentreOnScreen.h"

#include <QEvent>
#include <QScreen>

namespace tavorin {

namespace {

// How much wider and taller than its client area a window's frame is.
QSize FrameExtra(const QWidget& window) {
  return window.frameGeometry().size() - window.size();
}

// Where the frame's top-left corner goes for a frame `extra` larger than the dialog to be centred.
QPoint FrameCornerCentredOn(const QScreen& screen, const QWidget& dialog, QSize extra) {
  const QSize frame = dialog.size() + extra;
  return screen.geometry().center() - QPoint(frame.width() / 2, frame.height() / 2);
}

// Waits for the first move that comes with the dialog's own frame (the window manager reports it
// as it decorates the window), re-centres the dialog by it if need be, and goes.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QWidget& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Move) return false;
    auto& dialog = static_cast<QWidget&>(*watched);
    const QSize extra = FrameExtra(dialog);
    if (extra.isNull()) return false;  // not decorated yet
    // The screen it was placed on, looked up now: a screen can go away while the dialog opens.
    if (const QScreen* screen = dialog.screen()) {
      const QPoint corner = FrameCornerCentredOn(*screen, dialog, extra);
      if (dialog.pos() != corner) dialog.move(corner);
    }
    dialog.removeEventFilter(this);
    deleteLater();
    return false;
  }
};

}  // namespace

void CentreOnScreen(QWidget& dialog, const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : dialog.screen();
  if (!screen) return;
  const QSize guess = owner && owner->isWindow() ? FrameExtra(*owner) : QSize();
  dialog.move(FrameCornerCentredOn(*screen, dialog, guess));
  new FrameWatch(dialog);
}

}  // namespace tavorin
