// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The ceiling for the program's running cost: the panel's window repainting all of the panel
// every 10 ms.
#include <QApplication>

#include "ReferenceWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavorin::reference::ReferenceWindow window([](QWidget& shown) { shown.update(); });
  window.show();
  return app.exec();
}
