// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "AboutBox.h"

#include <qdrawutil.h>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AboutTexts.h"
#include "CentreOnScreen.h"
#include "HangulSerif.h"
#include "PixelPicture.h"
#include "ProgramPicture.h"

namespace tavorin {

namespace {

// A panel whose outer bevel is lowered and inner bevel raised: a sunken frame around a raised
// one, one pixel each, over the dialog's own colour.
class BevelPanel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
  }
};

QFont WithPointSize(QFont font, int points) {
  font.setPointSize(points);
  return font;
}

// A label that sizes itself to its text, at a place given relative to its container.
QLabel* PlaceLabel(QWidget* container, const char* name, int left, int top, const QString& text,
                   const QFont& font) {
  auto* label = new QLabel(text, container);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

AboutBox::AboutBox(bool isBirthday, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setWindowModality(Qt::ApplicationModal);
  setFixedSize(297, 197);
  // The desktop's sans at 8 points, unless a line asks otherwise.
  const QFont sans = WithPointSize(font(), 8);
  setFont(sans);

  // Made first so that it is first in the tab order and has the focus when the box opens.
  auto* okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setObjectName(QStringLiteral("okButton"));
  okButton->setGeometry(111, 172, 75, 25);
  okButton->setDefault(true);
  okButton->setFocus();
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* frame = new BevelPanel(this);
  frame->setObjectName(QStringLiteral("frame"));
  frame->setGeometry(8, 8, 281, 161);

  // Twice the picture's size, pixel for pixel.
  auto* picture = new PixelPicture(ProgramPicture(), frame);
  picture->setObjectName(QStringLiteral("picture"));
  picture->setGeometry(8, 8, 94, 80);

  QFont nameFont(HangulSerifFamily(), 13, QFont::Bold);
  const QFont makerFont(HangulSerifFamily(), 10);
  PlaceLabel(frame, "nameLine", 112, 16, AboutNameLine(), nameFont);
  PlaceLabel(frame, "makerLine", 112, 40, QString::fromUtf8(kAboutMakerLine), makerFont);
  PlaceLabel(frame, "mailLine", 144, 56, QString::fromUtf8(kAboutMailLine), sans)
      ->setWordWrap(true);
  PlaceLabel(frame, "dateLine", 144, 72, QString::fromUtf8(kAboutDateLine), sans);
  PlaceLabel(frame, "toolLine", 8, 96, BuildToolLine(), sans);
  PlaceLabel(frame, "rightsLine", 8, 112, QString::fromUtf8(kAboutRightsLine), sans);
  PlaceLabel(frame, "phoneLine", 8, 128, QString::fromUtf8(kAboutPhoneLine), sans);
  PlaceLabel(frame, "affiliationLine", 8, 144, QString::fromUtf8(kAboutAffiliationLine),
             WithPointSize(sans, 10));

  // Made last so that, when shown, it lies over the labels it covers.
  auto* birthdayNote = new QPlainTextEdit(BirthdayNote(), frame);
  birthdayNote->setObjectName(QStringLiteral("birthdayNote"));
  birthdayNote->setGeometry(104, 56, 177, 105);
  birthdayNote->setReadOnly(true);
  birthdayNote->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  birthdayNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  birthdayNote->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  birthdayNote->setTabChangesFocus(true);
  birthdayNote->setEnabled(isBirthday);
  birthdayNote->setVisible(isBirthday);
  if (isBirthday) birthdayNote->setFont(WithPointSize(sans, 10));

  CentreOnScreen(*this, owner);
}

}  // namespace tavorin
