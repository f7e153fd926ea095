/*
 * Edits one transfer: the account withdrawn from, the account received into, the amount withdrawn,
 * the exchange rate and the amount received. Prepare fills both account boxes from the database
 * and writes the three numbers; exec runs the dialog; Collect reads the choices back, and Execute
 * chains the three. Each edit of a number goes through ValueEdited, which asks
 * SplitMath::Recalculate which other field to derive and writes it under the updating_ guard so
 * the write does not recurse. When both accounts share a currency, the rate and received row is
 * hidden and the received amount equals the withdrawn one.
 */
#include "ui/split/form_transfer_info.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/common/account_item.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/form_calculator.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/editor/amount_fields.h"
#include "ui/editor/editor_icons.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A label's text as the name of its field: without the closing colon.
QString FieldName(QString caption) {
  caption = caption.trimmed();
  if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
  return caption;
}

QString RateText(double value) {
  return GetSettings().FormatFloat(value, Settings::ffGeneral, 10, 10);
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setBuddy(buddy);
  // accept reads this accessible name back to name the field that does not hold a number. Both
  // amount edits share the caption, so both are named "Amount".
  buddy->setAccessibleName(FieldName(text));
  return label;
}

}  // namespace

TFormTransferInfo::TFormTransferInfo(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormTransferInfo"));
  setWindowTitle(GetLocalizedText(15, QStringLiteral("Transfer")));
  from_ = NewAccountBox("CBFromAccount");
  to_ = NewAccountBox("CBToAccount");
  fromAmount_ = NewNumberEdit("EdFromAmount", SplitMath::kWithdrawn);
  rate_ = NewNumberEdit("EdExRate", SplitMath::kRate);
  toAmount_ = NewNumberEdit("EdToAmount", SplitMath::kReceived);

  auto* grid = new QGridLayout;
  const QString amount = GetLocalizedText(2032, QStringLiteral("Amount:"));
  grid->addWidget(NewLabel(this, "LbFromAccount",
                           GetLocalizedText(2001, QStringLiteral("Withdraw from:")), from_),
                  0, 0, Qt::AlignRight);
  grid->addWidget(from_, 0, 1, 1, 3);
  grid->addWidget(NewLabel(this, "LbFromAmount", amount, fromAmount_), 1, 0, Qt::AlignRight);
  grid->addWidget(fromAmount_, 1, 1, 1, 3);
  rateLabel_ =
      NewLabel(this, "LbExRate", GetLocalizedText(2033, QStringLiteral("Ex. rate:")), rate_);
  grid->addWidget(rateLabel_, 2, 0, Qt::AlignRight);
  grid->addWidget(rate_, 2, 1);
  toAmountLabel_ = NewLabel(this, "LbToAmount", amount, toAmount_);
  grid->addWidget(toAmountLabel_, 2, 2, Qt::AlignRight);
  grid->addWidget(toAmount_, 2, 3);
  grid->addWidget(
      NewLabel(this, "LbToAccount", GetLocalizedText(2006, QStringLiteral("Target account:")), to_),
      3, 0, Qt::AlignRight);
  grid->addWidget(to_, 3, 1, 1, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  connect(ok_, &QPushButton::clicked, this, &TFormTransferInfo::accept);
  connect(cancel_, &QPushButton::clicked, this, &TFormTransferInfo::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(buttons);
  setMinimumWidth(390);

  setTabOrder(from_, fromAmount_);
  setTabOrder(fromAmount_, rate_);
  setTabOrder(rate_, toAmount_);
  setTabOrder(toAmount_, to_);
  setTabOrder(to_, ok_);
  setTabOrder(ok_, cancel_);
  // activated fires only on a choice by the user. The setCurrentIndex calls in Prepare and
  // AccountChanged therefore do not come back here.
  connect(from_, &QComboBox::activated, this, [this] { AccountChanged(from_); });
  connect(to_, &QComboBox::activated, this, [this] { AccountChanged(to_); });
}

QComboBox* TFormTransferInfo::NewAccountBox(const char* name) {
  auto* box = new QComboBox(this);
  box->setObjectName(QString::fromLatin1(name));
  box->setItemDelegate(new TAccountItemDelegate(&accounts_, box));
  return box;
}

QLineEdit* TFormTransferInfo::NewNumberEdit(const char* name, int code) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QAction* calculator =
      edit->addAction(EditorIcon(TEditorIcon::kCalculator), QLineEdit::TrailingPosition);
  calculator->setObjectName(edit->objectName() + QStringLiteral("Calc"));
  calculator->setText(GetLocalizedText(23, QStringLiteral("Calculator")));
  connect(calculator, &QAction::triggered, this, [this, code] { OpenCalculator(code, QChar()); });
  connect(edit, &QLineEdit::textChanged, this, [this, code] { ValueEdited(code); });
  // Key presses in the edit reach eventFilter, where operator keys open the calculator.
  edit->installEventFilter(this);
  return edit;
}

bool TFormTransferInfo::Execute(uint64_t& sourceId, uint64_t& targetId, uint64_t splitAccountId,
                                double& amountOut, double& amountIn) {
  // With no accounts, Prepare returns false and the dialog is never shown.
  if (!Prepare(sourceId, targetId, splitAccountId, amountOut, amountIn)) return false;
  if (exec() != QDialog::Accepted) return false;
  Collect(sourceId, targetId, amountOut, amountIn);
  return true;
}

bool TFormTransferInfo::Prepare(uint64_t sourceId, uint64_t targetId, uint64_t splitAccountId,
                                double amountOut, double amountIn) {
  ApplyInterfaceFont(this);
  splitAccountId_ = splitAccountId;
  session_.Database().GetAccounts(accounts_, false, false, 0, 0, dalvo::ADate::Today());
  // An empty account list leaves the boxes untouched and the caller gets false.
  if (accounts_.empty()) return false;
  for (QComboBox* box : {from_, to_}) {
    box->clear();
    for (const dalvo::TAccount& account : accounts_) box->addItem(FromU16(account.name));
    FitAccountList(box);
  }
  SelectAccount(from_, sourceId);
  SelectAccount(to_, targetId);
  // The texts below would otherwise each run ValueEdited and recompute the other fields from
  // half-written values.
  updating_ = true;
  fromAmount_->setText(AmountText(amountOut, from_));
  toAmount_->setText(AmountText(amountIn, to_));
  // The rate is derived from the given amounts. For example, out 100 and in 90 give 0.9; out 0
  // gives 1 and avoids a division by zero.
  rate_->setText(RateText(amountOut != 0 ? amountIn / amountOut : 1));
  const bool same = SameCurrency();
  ShowReceivedRow(!same);
  if (same) {
    rate_->setText(QStringLiteral("1"));
  } else if (amountOut == 0 || amountIn == 0) {
    rate_->setText(
        RateText(session_.Database().GetExchangeRate(CurrencyOf(from_), CurrencyOf(to_))));
  }
  updating_ = false;
  return true;
}

void TFormTransferInfo::Collect(uint64_t& sourceId, uint64_t& targetId, double& amountOut,
                                double& amountIn) const {
  sourceId = ChosenAccount(from_);
  targetId = ChosenAccount(to_);
  amountOut = Value(SplitMath::kWithdrawn);
  // The received edit is hidden between accounts of one currency and may hold a stale text, so the
  // withdrawn amount is reported for both.
  amountIn = SameCurrency() ? amountOut : Value(SplitMath::kReceived);
}

void TFormTransferInfo::accept() {
  // The values are read strictly: an empty text, or one that is no number,
  // stores nothing and the field is named.
  for (QLineEdit* edit : {fromAmount_, rate_, toAmount_}) {
    // A hidden field is skipped, so a transfer in one currency never fails on the rate or the
    // received amount.
    if (!edit->isVisibleTo(this) ||
        (!edit->text().trimmed().isEmpty() && TypedNumber(edit->text())))
      continue;
    edit->setFocus();
    TMessageBox::Warning(this,
                         GetLocalizedText(63001, QStringLiteral("\"%1\" does not hold a number."))
                             .arg(edit->accessibleName()));
    // Returning without QDialog::accept keeps the dialog open with the offending field focused.
    return;
  }
  QDialog::accept();
}

void TFormTransferInfo::SelectAccount(QComboBox* box, uint64_t id) {
  for (size_t i = 0; i < accounts_.size(); ++i) {
    if (accounts_[i].header.id == id) {
      box->setCurrentIndex(static_cast<int>(i));
      return;
    }
  }
  // An id not in the list, 0 included, falls back to the first account.
  box->setCurrentIndex(0);
}

uint64_t TFormTransferInfo::ChosenAccount(const QComboBox* box) const {
  const int index = box->currentIndex();
  // An empty box has index -1, which yields account id 0.
  if (index < 0 || static_cast<size_t>(index) >= accounts_.size()) return 0;
  return accounts_[static_cast<size_t>(index)].header.id;
}

uint64_t TFormTransferInfo::CurrencyOf(const QComboBox* box) const {
  return session_.Database().GetAccountCurrency(ChosenAccount(box));
}

bool TFormTransferInfo::SameCurrency() const { return CurrencyOf(from_) == CurrencyOf(to_); }

void TFormTransferInfo::AccountChanged(QComboBox* changed) {
  QComboBox* other = changed == from_ ? to_ : from_;
  // After either side changes, the other side is set to the split's own account when that account
  // is in the list. If it is not in the list, the other side stays as it was.
  for (size_t i = 0; i < accounts_.size(); ++i)
    if (accounts_[i].header.id == splitAccountId_) other->setCurrentIndex(static_cast<int>(i));
  // updating_ is not set here, so the new rate text counts as an edit of the rate and the amounts
  // are recomputed from it.
  ShowRateState();
}

void TFormTransferInfo::ShowReceivedRow(bool shown) {
  // Between accounts of one currency the amount received is the amount
  // withdrawn: the rate and the second amount are not shown.
  for (QWidget* widget : {static_cast<QWidget*>(rateLabel_), static_cast<QWidget*>(rate_),
                          static_cast<QWidget*>(toAmountLabel_), static_cast<QWidget*>(toAmount_)})
    widget->setVisible(shown);
}

void TFormTransferInfo::ShowRateState() {
  const bool same = SameCurrency();
  ShowReceivedRow(!same);
  // A new rate text counts as an edit of the rate (its change handler runs).
  if (same) {
    rate_->setText(QStringLiteral("1"));
  } else {
    rate_->setText(
        RateText(session_.Database().GetExchangeRate(CurrencyOf(from_), CurrencyOf(to_))));
  }
}

// The guard makes this a no-op while Prepare or a recomputation writes texts. Otherwise
// WriteValue's setText would re-enter through textChanged.
void TFormTransferInfo::ValueEdited(int code) {
  if (updating_) return;
  updating_ = true;
  SplitMath::TTransferValues values{Value(SplitMath::kWithdrawn), Value(SplitMath::kRate),
                                    Value(SplitMath::kReceived)};
  // order_ and the code of the edited field decide which value is derived. Recalculate returns
  // that value's code and updates values. A code matching none of the three cases writes nothing.
  const int recomputed = SplitMath::Recalculate(order_, code, values);
  switch (recomputed) {
    case SplitMath::kWithdrawn:
      WriteValue(recomputed, values.withdrawn);
      break;
    case SplitMath::kRate:
      WriteValue(recomputed, values.rate);
      break;
    case SplitMath::kReceived:
      WriteValue(recomputed, values.received);
      break;
  }
  updating_ = false;
}

void TFormTransferInfo::WriteValue(int code, double value) {
  switch (code) {
    case SplitMath::kWithdrawn:
      fromAmount_->setText(AmountText(value, from_));
      break;
    case SplitMath::kRate:
      rate_->setText(RateText(value));
      break;
    case SplitMath::kReceived:
      toAmount_->setText(AmountText(value, to_));
      break;
  }
}

double TFormTransferInfo::Value(int code) const {
  // A text that does not read as a number counts as 0 in the arithmetic. accept is what refuses
  // such texts on OK.
  return TypedNumber(EditOf(code)->text()).value_or(0);
}

QLineEdit* TFormTransferInfo::EditOf(int code) const {
  if (code == SplitMath::kWithdrawn) return fromAmount_;
  if (code == SplitMath::kRate) return rate_;
  // Any code other than withdrawn or rate maps to the received amount.
  return toAmount_;
}

QString TFormTransferInfo::AmountText(double value, const QComboBox* box) const {
  // Each amount is formatted in the currency of the account chosen in its own box.
  return VTUtils::TAmountFormatter(session_.Database(), CurrencyOf(box),
                                   GetSettings().FormatSettings)
      .Format(value, false);
}

void TFormTransferInfo::OpenCalculator(int code, QChar firstKey) {
  QLineEdit* edit = EditOf(code);
  // The calculator starts from the field's current value, 0 when the text is not a number. It is
  // given the typed operator as its first key.
  double value = Value(code);
  // The result is written as a plain number and counts as an edit.
  if (ShowCalculator(this, value, firstKey)) edit->setText(RateText(value));
}

bool TFormTransferInfo::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are examined; every other event goes to the base filter.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // Only a single operator character opens the calculator. Any other key is typed into the edit
  // normally.
  if (text.size() != 1 || !QStringLiteral("*+-/=").contains(text)) return false;
  // The position counts from the start of the selection when there is one. Typing "-" over a
  // selection that starts at 0 therefore still types a sign.
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  // A minus at the very start is the sign of the number.
  if (text == QStringLiteral("-") && start == 0) return false;
  for (int code : {SplitMath::kWithdrawn, SplitMath::kRate, SplitMath::kReceived})
    if (EditOf(code) == edit) OpenCalculator(code, text.at(0));
  // The key is consumed, so the operator is not also typed into the edit.
  return true;
}
