/*
 * Adds a calculator button to a line edit and filters the edit's key presses. The button and the
 * operator keys open the calculator on the field's parsed value, and on OK the owner's formatter
 * writes the result back. Parented to the edit, the object lives exactly as long as the field.
 */
#include "ui/directories/amount_field.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "ui/common/form_calculator.h"

TAmountField::TAmountField(QLineEdit* edit, std::function<QString(double)> format)
    : QObject(edit), edit_(edit), format_(std::move(format)) {
  button_ = edit->addAction(edit->style()->standardIcon(QStyle::SP_ComputerIcon),
                            QLineEdit::TrailingPosition);
  button_->setObjectName(QStringLiteral("BtCalc"));
  button_->setText(GetLocalizedText(23, QStringLiteral("Calculator")));
  button_->setToolTip(button_->text());
  connect(button_, &QAction::triggered, this, [this] { Open(QChar()); });
  edit->installEventFilter(this);
}

bool TAmountField::OpensCalculator(QChar key, int caretPosition) {
  // A minus at caret position 0 starts a negative number and is typed normally.
  if (key == QLatin1Char('-')) return caretPosition != 0;
  return key == QLatin1Char('*') || key == QLatin1Char('+') || key == QLatin1Char('/') ||
         key == QLatin1Char('=');
}

void TAmountField::Open(QChar firstKey) {
  double value = ParseAmount(edit_->text(), 0);
  // ShowCalculator writes its result into value; the text is replaced only when it returns true.
  if (ShowCalculator(edit_->window(), value, firstKey)) edit_->setText(format_(value));
}

bool TAmountField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Only key presses that produce one character are checked; returning true swallows the key so
    // it never reaches the field.
    if (text.size() == 1 && OpensCalculator(text.at(0), edit_->cursorPosition())) {
      Open(text.at(0));
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
