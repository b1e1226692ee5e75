// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QGroupBox>

namespace tavorin {

// A group box whose caption sits on the frame's top line, so that controls placed a little below
// the caption are inside the frame. Fonts and colours pass to the controls inside as in any
// group box.
class GroupFrame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;

  // The narrowest width that shows the caption whole and keeps the controls inside, and anything
  // reaching to x `furthestRight`, clear of the frame's right edge.
  int WidthNeeded(int furthestRight = 0) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tavorin
