#pragma once

#include <QPoint>
#include <QScreen>
#include <QWidget>

namespace tavorin {

// Places a dialog of fixed size at the centre of the screen its owner is on (or its own screen
// without an owner). Moving it before it is shown keeps Qt from centring it on the owner.
inline void CentreOnScreen(QWidget& dialog, const QWidget* owner) {
  const QScreen* screen = owner ? owner->screen() : dialog.screen();
  if (screen)
    dialog.move(screen->geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
}

}  // namespace tavorin
