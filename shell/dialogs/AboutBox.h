// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

namespace tavorin {

// The About box: the program picture, name and version, the maker's lines and, on the birthday,
// a note. Fixed size with a close box only, above other windows, centred on the screen. Built
// afresh for each showing; OK, Enter or the close box closes it.
class AboutBox : public QDialog {
 public:
  AboutBox(bool isBirthday, QWidget* owner);
};

}  // namespace tavorin
