// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "ErrorBox.h"

#include <QMessageBox>

#include "ProgramVersion.h"

namespace tavorin {

void ShowErrorBox(QWidget* owner, const char* message) {
  QString text = QString::fromUtf8(message);
  // A message that already ends in a period is shown unchanged, so a period is never doubled at
  // the end.
  if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text,
                  QMessageBox::Ok, owner);
  // Application modality blocks input to every window of the program, not only to owner, until
  // exec() returns on OK.
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace tavorin
