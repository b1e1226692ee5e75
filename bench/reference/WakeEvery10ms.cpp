// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

// The floor for the program's running cost while it counts down: the panel's window waking every
// 10 ms, as a countdown must, and painting nothing.
#include <QApplication>

#include "ReferenceWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tavorin::reference::ReferenceWindow window([](QWidget&) {});
  window.show();
  return app.exec();
}
