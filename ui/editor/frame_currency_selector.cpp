/*
 * Connects a TCurrencyAmounts object to a currency combo box and to two line edits, one for the
 * amount and one for the rate. User edits and combo choices go into the amounts object. It answers
 * through its onTextChanged, onAccountAmountChanged and onLayout callbacks, which refresh an edit,
 * post kCurrencyAmountChanged, or re-run Update. Init fills the combo and the amounts object's id
 * list in the same order, because a combo index is passed straight to Choose and Chosen() is used
 * as a combo index. SetValues does nothing until Init has loaded currencies. Typing an operator
 * key into either edit opens the calculator.
 */
#include "ui/editor/frame_currency_selector.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/form_calculator.h"
#include "ui/editor/amount_fields.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/editor_notices.h"

using C = TCurrencyAmounts;

namespace {

// Copies the UTF-16 units of a stored name into a QString; the size is passed explicitly, so no
// terminator is needed.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Serves both as the amounts object's rate formatter and as the text written back after the
// calculator, so both paths produce the same format.
QString RateText(double value) {
  return GetSettings().FormatFloat(value, Settings::ffGeneral, 10, 10);
}

}  // namespace

TFrameCurrencySelector::TFrameCurrencySelector(TSession& session, QWidget* parent)
    : QWidget(parent), session_(session) {
  setObjectName(QStringLiteral("FrameCurrencySelector1"));
  // The three services let the amounts object format an amount in a given currency, format a rate,
  // and read the exchange rate between two currencies from the session's database, without holding
  // the session itself.
  amounts_ = std::make_unique<C>(
      C::TServices{[this](double value, uint64_t currency) {
                     return VTUtils::TAmountFormatter(session_.Database(), currency,
                                                      GetSettings().FormatSettings)
                         .Format(value, false);
                   },
                   RateText,
                   [this](uint64_t from, uint64_t to) {
                     return session_.Database().GetExchangeRate(from, to);
                   }});
  amounts_->onTextChanged = [this](C::TField field) { ShowField(field); };
  amounts_->onAccountAmountChanged = [this] {
    PostNotice(host_, EditorNotices::kCurrencyAmountChanged);
  };
  // onLayout re-runs Update, which shows or hides the edits, recolours invalid ones and posts
  // kLayout.
  amounts_->onLayout = [this] { Update(); };

  currency_ = new QComboBox(this);
  currency_->setObjectName(QStringLiteral("CBCurrency"));
  amount_ = new QLineEdit(QStringLiteral("0.00"), this);
  amount_->setObjectName(QStringLiteral("EdAmount"));
  amount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  amountLabel_ = new QLabel(this);
  amountLabel_->setObjectName(QStringLiteral("LbAmount"));
  amountLabel_->setBuddy(amount_);
  rate_ = new QLineEdit(QStringLiteral("0.00"), this);
  rate_->setObjectName(QStringLiteral("EdExRate"));
  rate_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rateLabel_ = new QLabel(this);
  rateLabel_->setObjectName(QStringLiteral("LbExRate"));
  rateLabel_->setBuddy(rate_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(currency_);
  layout->addSpacing(8);
  layout->addWidget(amountLabel_);
  layout->addWidget(amount_);
  layout->addWidget(rateLabel_);
  layout->addWidget(rate_);
  layout->addStretch(1);
  setTabOrder(currency_, amount_);
  setTabOrder(amount_, rate_);

  // Each edit gets a trailing calculator action named after the edit plus "Calc". textEdited fires
  // only for user typing, not for setText, so ShowField's writes never loop back into Write.
  for (C::TField field : {C::kAmount, C::kRate}) {
    QLineEdit* edit = Edit(field);
    QAction* calculator =
        edit->addAction(EditorIcon(TEditorIcon::kCalculator), QLineEdit::TrailingPosition);
    calculator->setObjectName(edit->objectName() + QStringLiteral("Calc"));
    connect(calculator, &QAction::triggered, this,
            [this, field] { OpenCalculator(field, QChar()); });
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { amounts_->Write(field, text); });
    edit->installEventFilter(this);
  }
  // activated fires only on a user choice, so the blocked setCurrentIndex calls elsewhere never
  // reach Choose; the index equals the position in the amounts object's id list.
  connect(currency_, &QComboBox::activated, this, [this](int index) { amounts_->Choose(index); });
  Translate();
  Update();
}

void TFrameCurrencySelector::Translate() {
  amountLabel_->setText(GetLocalizedText(2032, QStringLiteral("Amount")));
  rateLabel_->setText(GetLocalizedText(2033, QStringLiteral("Exchange rate")));
  amount_->setAccessibleName(amountLabel_->text());
  rate_->setAccessibleName(rateLabel_->text());
  currency_->setAccessibleName(GetLocalizedText(2064, QStringLiteral("Transaction currency")));
  const QString calculator = GetLocalizedText(23, QStringLiteral("Calculator"));
  // The calculator actions are the only ones this class adds to the edits, and each gets the
  // translated caption.
  for (QAction* action : amount_->actions()) action->setText(calculator);
  for (QAction* action : rate_->actions()) action->setText(calculator);
}

QLineEdit* TFrameCurrencySelector::Edit(C::TField field) const {
  return field == C::kAmount ? amount_ : rate_;
}

// Rebuilds the combo with its signals blocked, so clearing and refilling fire nothing. ids is
// pushed in the same order as the combo items, so combo index i stands for ids[i].
void TFrameCurrencySelector::Init(const TNoticeTarget& host) {
  host_ = host;
  Translate();
  session_.Database().GetCurrencies(currencies_, false);
  std::vector<uint64_t> ids;
  const QSignalBlocker quiet(currency_);
  currency_->clear();
  for (const dalvo::TCurrency& currency : currencies_) {
    ids.push_back(currency.header.id);
    currency_->addItem(FromU16(currency.name));
  }
  amounts_->SetCurrencies(ids);
}

// Appends a currency missing from the list, such as a hidden one, to currencies_, to the amounts
// object and to the end of the combo, keeping all three aligned. Id 0 means no currency and is
// skipped. The type-code check stops a different kind of entry from being cast as a currency.
void TFrameCurrencySelector::List(uint64_t currencyId) {
  if (currencyId == 0 || amounts_->Lists(currencyId)) return;
  const dalvo::TBaseEntry* stored =
      session_.Database().FindEntry(currencyId, dalvo::TCurrency::kTableIndex);
  if (stored == nullptr || stored->header.typeCode != dalvo::TCurrency::kTypeCode) return;
  dalvo::TCurrency currency(static_cast<const dalvo::TCurrency&>(*stored));
  currency.LoadTexts(session_.Database());
  currencies_.push_back(currency);
  amounts_->AddCurrency(currencyId);
  const QSignalBlocker quiet(currency_);
  currency_->addItem(FromU16(currency.name));
}

void TFrameCurrencySelector::SetValues(bool locked, double accountAmount, double amount,
                                       uint64_t currencyId, uint64_t accountCurrency) {
  if (currencies_.empty()) return;
  // Hidden or disabled, the transaction's currency and its account's stay
  // choosable, so an edit never changes a currency nobody chose.
  List(currencyId);
  List(accountCurrency);
  // The amounts object settles which currency is chosen, so the combo index is read from it only
  // after its values are set.
  amounts_->SetValues(locked, accountAmount, amount, currencyId, accountCurrency);
  const QSignalBlocker quiet(currency_);
  currency_->setCurrentIndex(amounts_->Chosen());
  currency_->setEnabled(!locked);
  Update();
}

// On failure Collect reports which field failed, and badField becomes, for example, "Exchange rate
// (Transaction currency)". Only currencyId and currencyAmount of t are written, and only on
// success.
bool TFrameCurrencySelector::GetValues(dalvo::TTransaction& t, QString* badField) const {
  C::TField bad = C::kAmount;
  const std::optional<C::TCollected> values = amounts_->Collect(&bad);
  if (!values) {
    if (badField != nullptr)
      *badField = (bad == C::kAmount ? amountLabel_ : rateLabel_)->text() + QStringLiteral(" (") +
                  currency_->accessibleName() + QLatin1Char(')');
    return false;
  }
  t.currencyId = values->currencyId;
  t.currencyAmount = values->amount;
  return true;
}

// Comparing first avoids a setText that would move the cursor while the user is typing the same
// text.
void TFrameCurrencySelector::ShowField(C::TField field) {
  QLineEdit* edit = Edit(field);
  if (edit->text() != amounts_->Text(field)) edit->setText(amounts_->Text(field));
}

// The amount and rate rows show only for a foreign currency. A field the amounts object reports as
// invalid is drawn in red, otherwise in the frame's normal text colour.
void TFrameCurrencySelector::Update() {
  const bool foreign = amounts_->Foreign();
  amountLabel_->setVisible(foreign);
  amount_->setVisible(foreign);
  rateLabel_->setVisible(foreign);
  rate_->setVisible(foreign);
  for (C::TField field : {C::kAmount, C::kRate}) {
    QPalette palette = Edit(field)->palette();
    palette.setColor(QPalette::Text, amounts_->Valid(field) ? this->palette().color(QPalette::Text)
                                                            : QColor(Qt::red));
    Edit(field)->setPalette(palette);
  }
  PostNotice(host_, EditorNotices::kLayout);
}

// Looks among the listed currencies first, skipping id 0, then in the database. Returns an empty
// string when no currency entry has that id.
QString TFrameCurrencySelector::NameOf(uint64_t currencyId) const {
  for (const dalvo::TCurrency& currency : currencies_)
    if (currency.header.id == currencyId && currencyId != 0) return FromU16(currency.name);
  const dalvo::TBaseEntry* stored =
      session_.Database().GetEntry(currencyId, dalvo::TCurrency::kTableIndex);
  if (stored == nullptr || stored->header.typeCode != dalvo::TCurrency::kTypeCode) return QString();
  dalvo::TCurrency currency(static_cast<const dalvo::TCurrency&>(*stored));
  currency.LoadTexts(session_.Database());
  return FromU16(currency.name);
}

// Empty until currencies are loaded. For a foreign currency with a known account currency it
// appends the chosen currency's amount, formatted with that currency's formatter. Otherwise only
// the account currency's name is returned.
QString TFrameCurrencySelector::GetSummary() const {
  if (currencies_.empty()) return QString();
  if (amounts_->Foreign() && amounts_->AccountCurrency() != 0) {
    const uint64_t chosen = amounts_->ChosenCurrency();
    const QString amount =
        VTUtils::TAmountFormatter(session_.Database(), chosen, GetSettings().FormatSettings)
            .Format(amounts_->Value(C::kAmount, 0), true);
    return NameOf(chosen) + QStringLiteral(" (") + amount + QLatin1Char(')');
  }
  return NameOf(amounts_->AccountCurrency());
}

int TFrameCurrencySelector::GetPreferredHeight() const {
  // Adds 20 pixels of room to the layout's own size hint.
  return layout()->sizeHint().height() + 20;
}

// Seeds the calculator with the edit's number, or 0 when it holds none. A confirmed result goes
// through Write just as typed text would, formatted by RateText for either field.
void TFrameCurrencySelector::OpenCalculator(C::TField field, QChar firstKey) {
  double value = TypedNumber(Edit(field)->text()).value_or(0);
  if (ShowCalculator(this, value, firstKey)) amounts_->Write(field, RateText(value));
}

// Only key presses of a single character from "*+-/=" are handled; anything else passes to the
// edit. A minus at position 0, or with a selection starting there, is typed as a sign. Any other
// operator opens the calculator with that key and is consumed, so typing "+" after "12" starts a
// sum instead of inserting "+".
bool TFrameCurrencySelector::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  if (text.size() != 1 || !QStringLiteral("*+-/=").contains(text)) return false;
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  if (text == QStringLiteral("-") && start == 0) return false;
  OpenCalculator(edit == amount_ ? C::kAmount : C::kRate, text.at(0));
  return true;
}
