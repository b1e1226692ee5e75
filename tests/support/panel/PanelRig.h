// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include "Canvas.h"
#include "FormFields.h"
#include "ImageSet.h"
#include "Painter.h"
#include "PanelCore.h"
#include "RecordingCueSink.h"
#include "RecordingWindowLook.h"

namespace tavorin {

// The panel core on its own canvases with a recording cue sink and window look, started as the
// main window starts it (birthday state, initial panel, panel state).
struct PanelRig {
  Canvas panelCanvas{kPanelWidth, kPanelHeight, clBlack};
  Canvas pictureCanvas{kPictureWidth, kPictureHeight, clGreen};
  Painter painter{ImageSet::Panel(), panelCanvas, pictureCanvas};
  RecordingCueSink cues;
  FormFields fields;
  RecordingWindowLook windowLook;
  PanelCore core{painter, cues, fields, windowLook};

  PanelRig() {
    core.InitBirthdayState();
    painter.PaintInitialPanel();
    core.InitPanelState();
  }
};

}  // namespace tavorin
