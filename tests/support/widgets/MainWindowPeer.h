// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QMenu>
#include <QTimer>

#include "MainWindow.h"

namespace tavorin {

// What widget tests look at or set inside the main window that the program itself never asks of
// it: the form fields, the canvases it shows, the tick timer, the announcer's channel, the menu.
class MainWindowPeer {
 public:
  explicit MainWindowPeer(MainWindow& window) : window_(window) {}

  FormFields& Fields() const { return window_.fields_; }
  const Canvas& PanelCanvas() const { return window_.panelCanvas_; }
  const Canvas& PictureCanvas() const { return window_.pictureCanvas_; }
  const QTimer& TickTimer() const { return *window_.tickTimer_; }
  PanelAnnouncer& Announcer() const { return window_.announcer_; }
  QMenu& PopupMenu() const { return *window_.popupMenu_; }
  bool AlwaysOnTop() const { return window_.alwaysOnTop_; }

 private:
  MainWindow& window_;
};

}  // namespace tavorin
