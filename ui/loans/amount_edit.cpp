/*
 * Joins a line edit and a calculator button into one widget. Key presses in the edit pass through
 * eventFilter, which asks ActionOfKey whether they open the calculator. OpenCalculator starts from
 * the parsed field text and writes the calculator's result back only when the calculator reports
 * success. The inner edit is the focus proxy, and its textChanged is re-emitted as the widget's
 * own signal.
 */
#include "ui/loans/amount_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/common/form_calculator.h"

TLoanAmountEdit::TKeyAction TLoanAmountEdit::ActionOfKey(QChar key, int cursorPosition) {
  // Example: in "100" with the cursor at 0, "-" is typed as a sign; with the cursor at 3, it opens
  // the calculator with "-" as the first key.
  if (key == u'-') return cursorPosition == 0 ? kTypeKey : kOpenCalculator;
  if (key == u'*' || key == u'+' || key == u'/' || key == u'=') return kOpenCalculator;
  return kTypeKey;
}

TLoanAmountEdit::TLoanAmountEdit(const QString& name, bool operatorKeys, QWidget* parent)
    : QWidget(parent), operatorKeys_(operatorKeys) {
  setObjectName(name + QStringLiteral("Panel"));
  edit_ = new QLineEdit(this);
  edit_->setObjectName(name);
  edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  button_ = new QToolButton(this);
  button_->setObjectName(name + QStringLiteral("Calculator"));
  button_->setText(QStringLiteral("="));
  const QString calculator = GetLocalizedText(65000, QStringLiteral("Calculator"));
  button_->setToolTip(calculator);
  button_->setAccessibleName(calculator);
  // Without focus the button stays out of the tab chain, so Tab goes from the edit straight to the
  // next field.
  button_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, &TLoanAmountEdit::textChanged);
  connect(button_, &QToolButton::clicked, this, [this] { OpenCalculator(QChar()); });
}

QString TLoanAmountEdit::text() const { return edit_->text(); }

void TLoanAmountEdit::setText(const QString& text) { edit_->setText(text); }

void TLoanAmountEdit::OpenCalculator(QChar firstKey) {
  // The same variable carries the starting amount in and the calculator's result out; the field is
  // left untouched when the calculator is cancelled.
  double amount = ParseAmount(edit_->text(), 0);
  if (ShowCalculator(this, amount, firstKey))
    edit_->setText(GetSettings().FormatFloat(amount, Settings::ffGeneral, 10, 10));
}

bool TLoanAmountEdit::eventFilter(QObject* watched, QEvent* event) {
  if (operatorKeys_ && watched == edit_ && event->type() == QEvent::KeyPress) {
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Only keys that produce exactly one character are checked; arrows, modifiers and the like
    // have no text and pass through unchanged.
    if (typed.size() == 1 &&
        ActionOfKey(typed.front(), edit_->cursorPosition()) == kOpenCalculator) {
      OpenCalculator(typed.front());
      // Returning true swallows the key, so the operator never lands in the edit's text.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
