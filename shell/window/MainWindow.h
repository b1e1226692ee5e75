// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "Canvas.h"
#include "Clock.h"
#include "ClockChangeWatch.h"
#include "FormFields.h"
#include "Painter.h"
#include "PanelAnnouncer.h"
#include "PanelCore.h"
#include "PanelView.h"
#include "SettingsSaver.h"
#include "SystemTimeSetter.h"
#include "WidthHold.h"
#include "WindowLook.h"
#include "WindowPlacement.h"

namespace tavorin {

// The main window: the panel (panelView_), the hidden birthday picture (pictureView_) and the
// tick. Everything it shows is decided by PanelCore; this class forwards events, shows the
// canvases, lends the core its look for the birthday and arms the one timer for the tick the core
// next needs: every 10 ms while something runs, otherwise not before the next change the panel
// can show.
class MainWindow : public QWidget, private WindowLook {
  Q_OBJECT

 public:
  MainWindow(const Clock& clock, CueSink& cues, SystemTimeSetter& timeSetter,
             QWidget* parent = nullptr);

  // The tick: one time sample, then the panel's stages.
  void Tick();
  // From now on a setting of the system clock shows on the panel at once.
  void WatchClockChanges(ClockChangeWatch& watch);
  // Close: saves the settings, then closes the window, which ends the program. The tick goes on
  // while the write waits for another copy's. When the settings cannot be written the error box
  // shows and the window stays open. A Close chosen while one waits changes nothing.
  void SaveAndClose();
  // A press on one face, from the keyboard or an assistive tool: the mouse's press on it.
  void PressFace(TPanelMode face);
  // Setup: the dialog, modal; its countdown start and sound switches are taken back however it
  // closes, then the looping sound restarts or every sound stops.
  void OpenSetup();

  const PanelCore& Core() const { return core_; }
  const FormFields& Fields() const { return fields_; }
  const PanelView* Panel() const { return panelView_; }

 protected:
  // Keys 1 to 4 press the faces; the menu key (or Shift+F10) opens the popup menu over the panel.
  void keyPressEvent(QKeyEvent* event) override;
  // Every move is told to the placement, with how long the window has been shown.
  void moveEvent(QMoveEvent* event) override;
  // A width asked of the window system is fixed once the window has it.
  void resizeEvent(QResizeEvent* event) override;
  // The window's first exposure is watched for (see FirstShown()).
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Widget tests reach the window's inner parts through it (tests/support/widgets).
  friend class MainWindowPeer;

  void StartUp();
  void Press(int x, int y);
  void ShowPress();
  void ReadSettings();
  // The window is on the screen for the first time: its frame is known.
  void FirstShown();
  void ApplyLanguage();
  void BirthdayBegan() override;
  void BirthdayEnded() override;
  // Fixed in either width; the frame stays where it is.
  void SetClientWidth(int width);
  void ApplyWidthLimits(WidthLimits limits);
  void ShowPicture(bool shown);
  void OpenAbout();
  void ApplyWindowStyle();
  void ToggleAlwaysOnTop();
  void ChooseKorean();
  void ChooseEnglish();
  void ShowChanges();
  void ArmTick();
  void ClockWasSet();
  int ScaleFactor() const;

  const Clock& clock_;
  CueSink& cues_;
  SystemTimeSetter& timeSetter_;
  FormFields fields_;
  bool alwaysOnTop_ = false;
  std::optional<WindowPlacement> placement_;
  // Time since the window was first exposed; not started before.
  QElapsedTimer sinceShown_;
  WidthHold widthHold_;
  Canvas panelCanvas_;
  Canvas pictureCanvas_;
  Painter painter_;
  PanelCore core_;
  PanelView* panelView_;
  PanelView* pictureView_;
  QTimer* tickTimer_;
  // Time since the last tick's sample, from which the core's plan counts.
  QElapsedTimer sinceSample_;
  QMenu* popupMenu_;
  PanelAnnouncer announcer_;
  SettingsSaver settingsSaver_;
};

}  // namespace tavorin
