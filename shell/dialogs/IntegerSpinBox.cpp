// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "IntegerSpinBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>

namespace tavorin {

IntegerSpinBox::IntegerSpinBox(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum_(minimum), maximum_(maximum) {
  lineEdit()->setText(QStringLiteral("0"));
  connect(lineEdit(), &QLineEdit::textChanged, this, &IntegerSpinBox::changed);
}

int IntegerSpinBox::Value() const {
  bool whole = false;
  const int value = Text().toInt(&whole, 10);
  return whole ? value : minimum_;
}

QString IntegerSpinBox::Text() const {
  return lineEdit()->text();
}

QString IntegerSpinBox::DigitsOf(long long value) const {
  return QString::number(std::clamp<long long>(value, minimum_, maximum_));
}

void IntegerSpinBox::SetValue(long long value) {
  // QLineEdit reports no change when the text stays the same, so neither do we.
  lineEdit()->setText(DigitsOf(value));
}

void IntegerSpinBox::SetMaxLength(int characters) {
  lineEdit()->setMaxLength(characters);
}

void IntegerSpinBox::stepBy(int steps) {
  SetValue(static_cast<long long>(Value()) + steps);
  selectAll();
}

QAbstractSpinBox::StepEnabled IntegerSpinBox::stepEnabled() const {
  // A step that would leave the text as it is does nothing, and its arrow shows so.
  StepEnabled enabled = StepNone;
  if (DigitsOf(static_cast<long long>(Value()) + 1) != Text()) enabled |= StepUpEnabled;
  if (DigitsOf(static_cast<long long>(Value()) - 1) != Text()) enabled |= StepDownEnabled;
  return enabled;
}

bool IntegerSpinBox::MayType(QChar c) const {
  // Only ASCII digits: the value is read from them alone, and a digit of another script (full
  // width, Arabic-Indic) would show one number and stand for another.
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' ||
         QString(c) == QLocale().decimalPoint();
}

QValidator::State IntegerSpinBox::validate(QString& input, int&) const {
  // Keeps pasted or dropped text to the characters that can be typed, refused as a typed one is.
  if (std::all_of(input.cbegin(), input.cend(), [this](QChar c) { return MayType(c); }))
    return QValidator::Acceptable;
  QApplication::beep();
  return QValidator::Invalid;
}

void IntegerSpinBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && std::all_of(typed.cbegin(), typed.cend(),
                                                         [](QChar c) { return c.isPrint(); });
  const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (printable && !shortcut &&
      !std::all_of(typed.cbegin(), typed.cend(), [this](QChar c) { return MayType(c); })) {
    QApplication::beep();
    event->accept();
    return;
  }
  QAbstractSpinBox::keyPressEvent(event);
}

void IntegerSpinBox::focusOutEvent(QFocusEvent* event) {
  QAbstractSpinBox::focusOutEvent(event);
  // Limited when the focus moves to another control of the window; a window that loses the
  // keyboard, or closes, keeps what was typed.
  const bool focusMoved =
      event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
  const int value = Value();
  if (focusMoved && (value < minimum_ || value > maximum_)) SetValue(value);
}

}  // namespace tavorin
