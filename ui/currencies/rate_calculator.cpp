#include "ui/currencies/rate_calculator.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "ui/currencies/currency_icons.h"
#include "ui/currencies/rate_field_rules.h"

namespace {

TRateCalculator& TestCalculator() {
  static TRateCalculator calculator;
  return calculator;
}

// The least calculator the rate field needs while the shared one is not
// part of the program: the value and the operator typed, one operand, the
// result on OK.
bool StandInCalculator(QWidget* owner, double& value, QChar firstKey) {
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("TFormCalculator"));
  dialog.setWindowTitle(GetLocalizedText(22005, QStringLiteral("Calculator")));
  dialog.setWindowIcon(CurrencyIcon(TCurrencyIcon::kCalculator));
  const QChar op = firstKey.isNull() || firstKey == u'=' ? QChar() : firstKey;
  auto* label = new QLabel(
      RateField::RateText(value) + (op.isNull() ? QString() : QStringLiteral(" ") + op), &dialog);
  label->setTextFormat(Qt::PlainText);
  auto* operand = new QLineEdit(&dialog);
  operand->setObjectName(QStringLiteral("EdOperand"));
  operand->setAccessibleName(label->text());
  operand->setEnabled(!op.isNull());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setText(GetLocalizedText(1, QStringLiteral("OK")));
  buttons->button(QDialogButtonBox::Cancel)->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(operand);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (op.isNull()) return true;
  const double b = ParseAmount(operand->text(), 0);
  double result = value;
  switch (op.unicode()) {
    case u'+':
      result = value + b;
      break;
    case u'-':
      result = value - b;
      break;
    case u'*':
      result = value * b;
      break;
    case u'/':
      result = b != 0.0 ? value / b : value;
      break;
    default:
      break;
  }
  if (std::isfinite(result)) value = result;
  return true;
}

}  // namespace

bool ShowRateCalculator(QWidget* owner, double& value, QChar firstKey) {
  if (TestCalculator()) return TestCalculator()(owner, value, firstKey);
  return StandInCalculator(owner, value, firstKey);
}

void SetRateCalculatorForTests(TRateCalculator calculator) {
  TestCalculator() = std::move(calculator);
}
