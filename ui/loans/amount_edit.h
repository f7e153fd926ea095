#pragma once

#include <QChar>
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// An amount field of the loan editor: a line edit with a calculator button
// at its right. The button opens the calculator on the field's amount; with
// operatorKeys, typing "*", "+", "/", "=" (or "-" anywhere but at the very
// start, where it is a minus sign) opens it too, with that key pressed first,
// and the key itself is never typed. On the calculator's OK the field shows
// the result in the general number format.
class TLoanAmountEdit : public QWidget {
  Q_OBJECT

 public:
  // What a typed key does in a field with operator keys.
  enum TKeyAction { kTypeKey, kOpenCalculator };
  static TKeyAction ActionOfKey(QChar key, int cursorPosition);

  TLoanAmountEdit(const QString& name, bool operatorKeys, QWidget* parent);

  QLineEdit* Edit() const { return edit_; }
  QToolButton* CalculatorButton() const { return button_; }
  QString text() const;
  void setText(const QString& text);
  // Opens the calculator on the field's amount with a first key (null: none).
  void OpenCalculator(QChar firstKey);

 signals:
  void textChanged(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  QToolButton* button_;
  bool operatorKeys_;
};
