/*
 * Shows the rate between two currencies picked in two combo boxes and stores each valid edit of it
 * straight into the database. currencies_ holds the currencies in the order they were added to
 * both boxes, so a box index is an index into it. ready_ is cleared whenever the code fills the
 * rate field itself, so only typing or a calculator result reaches EdRateValueChange and stores.
 * ownStep_ groups consecutive typed rates into one edit undo step until the session's undo state
 * changes. storedAny_ makes Execute notify the session once, after the dialog has closed.
 */
#include "ui/currencies/form_exchange_rate.h"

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
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/currencies/currency_icons.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/currencies/rate_calculator.h"

namespace {

// Copies the UTF-16 units of a database text into a QString, with the size passed explicitly.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Creates a non-editable box and its buddy label. The label is returned through the reference so
// the caller can name it and place it.
QComboBox* CurrencyBox(QWidget* parent, const QString& name, const QString& caption,
                       QLabel*& label) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(false);
  label = new QLabel(caption, parent);
  label->setBuddy(box);
  box->setAccessibleName(caption);
  return box;
}

}  // namespace

TFormExchangeRate::TFormExchangeRate(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormExchangeRate"));
  setWindowTitle(GetLocalizedText(22000, QStringLiteral("Exchange rates")));
  setWindowIcon(CurrencyIcon(TCurrencyIcon::kExchangeRates));
  ApplyInterfaceFont(this);

  QLabel* label1 = nullptr;
  QLabel* label2 = nullptr;
  list1_ = CurrencyBox(this, QStringLiteral("CurrenciesList1"),
                       GetLocalizedText(22001, QStringLiteral("Currency #1")), label1);
  label1->setObjectName(QStringLiteral("LbCurrency1"));
  list2_ = CurrencyBox(this, QStringLiteral("CurrenciesList2"),
                       GetLocalizedText(22002, QStringLiteral("Currency #2")), label2);
  label2->setObjectName(QStringLiteral("LbCurrency2"));

  code_ = new QLabel(this);
  code_->setObjectName(QStringLiteral("LbCode"));
  code_->setTextFormat(Qt::PlainText);
  code_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  rate_ = new QLineEdit(this);
  rate_->setObjectName(QStringLiteral("EdRateValue"));
  rate_->setAlignment(Qt::AlignRight);
  rate_->installEventFilter(this);
  code_->setBuddy(rate_);
  calculator_ =
      rate_->addAction(CurrencyIcon(TCurrencyIcon::kCalculator), QLineEdit::TrailingPosition);
  calculator_->setObjectName(QStringLiteral("BtCalc"));
  calculator_->setText(GetLocalizedText(22005, QStringLiteral("Calculator")));
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("LbRateNote"));
  note_->setTextFormat(Qt::PlainText);
  note_->setStyleSheet(QStringLiteral("color: red"));
  note_->setVisible(false);

  download_ = new QPushButton(GetLocalizedText(27001, QStringLiteral("Download")), this);
  download_->setObjectName(QStringLiteral("BtDownload"));
  download_->setToolTip(GetLocalizedText(27000, QStringLiteral("Download ex. rates")));
  download_->setIcon(CurrencyIcon(TCurrencyIcon::kDownload));
  download_->setAutoDefault(false);
  exit_ = new QPushButton(GetLocalizedText(8, QStringLiteral("Close")), this);
  exit_->setObjectName(QStringLiteral("BtExit"));
  exit_->setDefault(true);

  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(code_);
  rateRow->addWidget(rate_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(download_);
  buttons->addStretch();
  buttons->addWidget(exit_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addWidget(list1_);
  layout->addWidget(label2);
  layout->addWidget(list2_);
  layout->addSpacing(12);
  layout->addLayout(rateRow);
  layout->addWidget(note_);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  setMinimumWidth(300);
  setTabOrder(list1_, list2_);
  setTabOrder(list2_, rate_);
  setTabOrder(rate_, download_);
  setTabOrder(download_, exit_);

  // Both boxes use the same handler, which reads both selections.
  connect(list1_, &QComboBox::currentIndexChanged, this, &TFormExchangeRate::CurrenciesList1Click);
  connect(list2_, &QComboBox::currentIndexChanged, this, &TFormExchangeRate::CurrenciesList1Click);
  connect(rate_, &QLineEdit::textChanged, this, &TFormExchangeRate::EdRateValueChange);
  connect(calculator_, &QAction::triggered, this, &TFormExchangeRate::BtCalcClick);
  connect(download_, &QPushButton::clicked, this, &TFormExchangeRate::BtDownloadClick);
  connect(exit_, &QPushButton::clicked, this, &QDialog::accept);
  // A download, a merging save or an undo opens or drops steps: the next
  // typed rate opens a step of its own again.
  connect(&session_, &TSession::UndoStateChanged, this, [this] { ownStep_.Forget(); });
}

void TFormExchangeRate::Execute() {
  ApplyInterfaceFont(this);
  // Clearing and filling the boxes changes their current index; ready_ stays false meanwhile, so
  // nothing is stored.
  ready_ = false;
  list1_->clear();
  list2_->clear();
  session_.Database().GetCurrencies(currencies_, false);
  for (const dalvo::TCurrency& currency : currencies_) {
    list1_->addItem(FromU16(currency.name));
    list2_->addItem(FromU16(currency.name));
  }
  ready_ = true;
  // With no currency the dialog is not shown at all.
  if (currencies_.empty()) return;
  list1_->setCurrentIndex(0);
  list2_->setCurrentIndex(0);
  // Called explicitly because the index may already be 0, and then setting it fires no change
  // signal.
  CurrenciesList1Click();
  exec();
  // The session is notified once after the dialog, and only if some rate was stored.
  if (storedAny_) session_.NotifyChanged();
}

const dalvo::TCurrency* TFormExchangeRate::Currency(const QComboBox* box) const {
  const int index = box->currentIndex();
  // -1, from an empty box, and any index past the end of currencies_ give null.
  if (index < 0 || static_cast<size_t>(index) >= currencies_.size()) return nullptr;
  return &currencies_[static_cast<size_t>(index)];
}

void TFormExchangeRate::CurrenciesList1Click() {
  const dalvo::TCurrency* first = Currency(list1_);
  const dalvo::TCurrency* second = Currency(list2_);
  if (first == nullptr || second == nullptr) return;
  // A currency paired with itself shows its rate, but the rate cannot be edited.
  rate_->setEnabled(list1_->currentIndex() != list2_->currentIndex());
  // setText fires textChanged; with ready_ false the loaded rate is shown without being stored
  // again.
  ready_ = false;
  rate_->setText(RateField::RateText(
      session_.Database().GetExchangeRate(first->header.id, second->header.id)));
  // Reads, for example, "1 EUR =" when the first currency's code is EUR, and also serves as the
  // rate field's accessible name.
  code_->setText(QStringLiteral("1 ") + FromU16(first->GetCode()) + QStringLiteral(" ="));
  rate_->setAccessibleName(code_->text());
  ready_ = true;
}

void TFormExchangeRate::WriteRate(double rate) { rate_->setText(RateField::RateText(rate)); }

void TFormExchangeRate::ShowNote(const QString& note) {
  QPalette palette = rate_->palette();
  // An empty note restores the dialog's own text colour; any other note turns the rate red.
  palette.setColor(QPalette::Text,
                   note.isEmpty() ? this->palette().color(QPalette::Text) : QColor(Qt::red));
  rate_->setPalette(palette);
  note_->setText(note);
  note_->setVisible(!note.isEmpty());
}

void TFormExchangeRate::EdRateValueChange() {
  if (!ready_) return;
  const dalvo::TCurrency* first = Currency(list1_);
  const dalvo::TCurrency* second = Currency(list2_);
  if (first == nullptr || second == nullptr) return;
  const std::optional<double> rate = RateField::TypedRate(rate_->text());
  // A typo stores nothing: the pair keeps the rate it had.
  if (!rate) {
    ShowNote(GetLocalizedText(22003, QStringLiteral("Not a valid rate: nothing was stored.")));
    return;
  }
  dalvo::TDataBase& db = session_.Database();
  // Consecutive typed rates share one edit step. A new step opens only when ownStep_ reports that
  // the last one is no longer current.
  if (ownStep_.NeedsNewStep(db)) {
    db.NewUndoStep(dalvo::kUndoEdit);
    ownStep_.Opened(db);
  }
  // A refused rate stores nothing and leaves storedAny_ as it was.
  if (!db.SetExchangeRate(first->header.id, second->header.id, *rate)) {
    ShowNote(GetLocalizedText(22004, QStringLiteral("This rate is read-only for you: nothing was "
                                                    "stored.")));
    return;
  }
  storedAny_ = true;
  ShowNote(QString());
}

void TFormExchangeRate::OpenCalculator(QChar firstKey) {
  // Text that does not parse starts the calculator at 0. On OK the result is written to the field,
  // and EdRateValueChange stores it because ready_ is true.
  double value = ParseAmount(rate_->text(), 0);
  if (ShowRateCalculator(this, value, firstKey)) WriteRate(value);
}

void TFormExchangeRate::BtCalcClick() {
  // A disabled field, that is, a currency paired with itself, opens no calculator.
  if (rate_->isEnabled()) OpenCalculator(QChar());
}

void TFormExchangeRate::BtDownloadClick() {
  {
    // The download dialog is destroyed at the end of this block, before the rate is read again.
    TFormDownloadRates dialog(session_, this);
    dialog.Execute(false);
  }
  // The download opened and discarded steps of its own, so the next typed rate must open a fresh
  // step.
  ownStep_.Forget();
  if (currencies_.empty()) return;
  // Both boxes go back to the first currency with ready_ false, then the rate of that pair is
  // reloaded.
  ready_ = false;
  list1_->setCurrentIndex(0);
  list2_->setCurrentIndex(0);
  ready_ = true;
  CurrenciesList1Click();
}

bool TFormExchangeRate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == rate_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only keys that type a single character can open the calculator.
    if (text.size() == 1) {
      const int start =
          rate_->hasSelectedText() ? rate_->selectionStart() : rate_->cursorPosition();
      // The character and where it would go (the start of a selection, or else the cursor) decide.
      // When the calculator opens, returning true keeps the key out of the field.
      if (RateField::OpensCalculator(text.front(), start)) {
        OpenCalculator(text.front());
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}
