#pragma once

#include <QMenu>
#include <QTimer>
#include <QWidget>

#include "Canvas.h"
#include "FormFields.h"
#include "LocalDateTime.h"
#include "Painter.h"
#include "PanelCore.h"
#include "PanelView.h"

namespace tavorin {

// The main window: the panel (Image1), the hidden birthday picture (Image2) and the 10 ms tick.
// Everything it shows is decided by PanelCore; this class forwards events and shows the canvases.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1(const Clock& clock, CueSink& cues, QWidget* parent = nullptr);

  // The tick: one time sample, then the panel's stages.
  void Timer1Timer();
  // Close: saves the settings and closes the window, which ends the program. Throws
  // SettingsWriteError when a key cannot be written; the window then stays open.
  void N9Click();

  const Canvas& PanelCanvas() const { return panelCanvas_; }
  const PanelCore& Core() const { return core_; }
  FormFields& Fields() { return fields_; }
  bool AlwaysOnTop() const { return AlwaysOnTop_; }
  QMenu& PopupMenu() const { return *PopupMenu1; }

 private:
  void FormCreate();
  void Image1MouseDown(int x, int y);
  void ReadSettings();
  void ApplyLanguage();
  void ApplyWindowStyle();
  void N1Click();
  void N6Click();
  void English1Click();
  void ShowChanges();

  const Clock& clock_;
  CueSink& cues_;
  FormFields fields_;
  bool AlwaysOnTop_ = false;
  Canvas panelCanvas_;
  Canvas pictureCanvas_;
  Painter painter_;
  PanelCore core_;
  PanelView* Image1;
  PanelView* Image2;
  QTimer* Timer1;
  QMenu* PopupMenu1;
};

}  // namespace tavorin
