#pragma once

#include <QChar>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;

// The calculator of an amount field: the button at the field's right opens
// it with no first key; "*", "+", "/" and "=" typed into the field open it
// with that key, and so does "-" unless the caret stands at the start (a
// minus sign then). The key is swallowed either way. On OK the field shows
// the result, formatted by the owner; Cancel leaves it as it was.
class TAmountField : public QObject {
  Q_OBJECT

 public:
  // format writes an amount as the field shows it.
  TAmountField(QLineEdit* edit, std::function<QString(double)> format);

  // Whether a typed key opens the calculator, the caret at caretPosition.
  static bool OpensCalculator(QChar key, int caretPosition);
  QAction* CalculatorButton() const { return button_; }
  // Opens the calculator on the field's value (a null key: none).
  void Open(QChar firstKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  std::function<QString(double)> format_;
  QAction* button_;
};
