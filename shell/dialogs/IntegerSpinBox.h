// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractSpinBox>

namespace tavorin {

// A spin box for whole numbers whose text is the truth: while the user types, the value is the
// text read as a whole number, not limited to the bounds (a text that is no whole number reads as
// the lower bound). The arrows step by one and stop at the bounds, leaving the focus limits an
// out-of-range value to the nearest bound, and an assignment limits and writes the digits.
// changed() comes after every change of the text, whatever made it, and only then.
class IntegerSpinBox : public QAbstractSpinBox {
  Q_OBJECT

 public:
  IntegerSpinBox(int minimum, int maximum, QWidget* parent = nullptr);

  int Value() const;
  // Limits `value` to the bounds and shows its digits.
  void SetValue(long long value);
  // How many characters the user can type.
  void SetMaxLength(int characters);
  QString Text() const;

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 signals:
  void changed();

 protected:
  StepEnabled stepEnabled() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool MayType(QChar c) const;
  QString DigitsOf(long long value) const;

  const int minimum_;
  const int maximum_;
};

}  // namespace tavorin
