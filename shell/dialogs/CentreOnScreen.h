// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace tavorin {

// Places a dialog of fixed size so that its frame, title bar and borders included, sits at the
// centre of the screen its owner is on (or its own screen without an owner). Moving it before it
// is shown keeps Qt from centring it on the owner. The dialog's own frame is known only once the
// window manager has decorated it, so until then it is taken to be as thick as the owner's; when
// the dialog's own frame first becomes known and differs, the dialog moves once to make up for it.
void CentreOnScreen(QWidget& dialog, const QWidget* owner);

}  // namespace tavorin
