/*
 * Builds and runs the basic section of the transaction editor, a form of description, date,
 * account and target combos, price, quantity, amount, tax, status and comment. The amount fields
 * keep their text, validity and kind rules in a TAmountFields object; the frame copies its text
 * into the line edits, marks invalid ones and writes typed text back. Both account combos list
 * accounts_ in the same order, so a combo index is an accounts_ index. Edits to the description
 * start background searches whose answers come back through the self_ receiver and become a popup
 * menu. Changes reach the host through PostNotice, and Init must run before SetValues has any
 * effect.
 */
#include "ui/editor/transaction_basic_settings_frame.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/account_item.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/category_icons.h"
#include "ui/common/date_field.h"
#include "ui/common/form_calculator.h"
#include "ui/common/menu_key_hand_off.h"
#include "ui/common/schedule_kinds.h"
#include "ui/editor/editor_icons.h"
#include "ui/editor/editor_notices.h"
#include "ui/editor/history_loader.h"
#include "ui/editor/suggestion_menu.h"
#include "ui/editor/suggestion_searches.h"
#include "ui/editor/thread_notice.h"
#include "ui/editor/transaction_fill.h"

using F = TAmountFields;

namespace {

// The length is passed explicitly, so the text keeps its full size and is not cut at a terminator.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from the database as a menu item: "&" shows as itself and a tab
// does not split off a shortcut.
QString ActionText(QString text) {
  text.replace(QLatin1Char('&'), QStringLiteral("&&"));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

QString NumberText(double value) {
  return GetSettings().FormatFloat(value, Settings::ffGeneral, 10, 10);
}

QLineEdit* NewAmountEdit(QWidget* parent, const QString& name) {
  auto* edit = new QLineEdit(QStringLiteral("0.00"), parent);
  edit->setObjectName(name);
  edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return edit;
}

// A combo box never narrower than its longest item, so no name is cut.
void FitToItems(QComboBox* box) {
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  box->setMinimumWidth(box->sizeHint().width());
}

// The label text is set later, in Translate and SetKind; the buddy lets SetKind copy that text to
// the field as its accessible name.
QLabel* Caption(QWidget* parent, const QString& name, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TTransactionBasicSettingsFrame::TTransactionBasicSettingsFrame(TSession& session, QWidget* parent,
                                                               THistoryStore* store)
    : QWidget(parent),
      session_(session),
      store_(store != nullptr ? *store : THistoryStore::Instance()) {
  setObjectName(QStringLiteral("TransactionBasicSettingsFrame1"));
  // The receiver is a child of this widget, so Qt deletes it after the destructor body and the
  // member destructors have stopped every thread that posts to it.
  self_ = new TThreadNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });
  // Amounts are formatted in the currency given by the database settings; other numbers, such as
  // rates and quantities, use NumberText.
  fields_ = std::make_unique<F>(F::TFormats{[this](double value, uint64_t currency) {
                                              return VTUtils::TAmountFormatter(
                                                         session_.Database(), currency,
                                                         GetSettings().FormatSettings)
                                                  .Format(value, false);
                                            },
                                            NumberText});
  fields_->onTextChanged = [this](F::TField field) { ShowField(field); };
  // Every amount change is reported to the host, whatever field caused it.
  fields_->onAmountChanged = [this] { PostNotice(host_, EditorNotices::kAmountChanged); };
  loader_ = std::make_unique<THistoryLoader>(session_.Database(), store_, self_);
  searches_ = std::make_unique<TSuggestionSearches>(store_, self_);

  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("EdDescription"));
  descriptionLabel_ = Caption(this, QStringLiteral("LbDescription"), description_);
  date_ = NewDateField(this, QStringLiteral("EdDate"));
  dateLabel_ = Caption(this, QStringLiteral("LbDate"), date_);
  account_ = new QComboBox(this);
  account_->setObjectName(QStringLiteral("CBAccount"));
  // The delegate keeps a pointer to accounts_, so that list has to stay aligned item for item with
  // the combo.
  account_->setItemDelegate(new TAccountItemDelegate(&accounts_, account_));
  accountLabel_ = Caption(this, QStringLiteral("LbAccount"), account_);
  price_ = NewAmountEdit(this, QStringLiteral("EdPrice"));
  priceLabel_ = Caption(this, QStringLiteral("LbPrice"), price_);
  quantity_ = NewAmountEdit(this, QStringLiteral("EdQuantity"));
  quantityLabel_ = Caption(this, QStringLiteral("LbQuantity"), quantity_);
  amount_ = NewAmountEdit(this, QStringLiteral("EdAmount"));
  amountLabel_ = Caption(this, QStringLiteral("LbAmount"), amount_);
  // The price toggle sits at the leading edge of the amount field; Translate skips it when it
  // names the calculator actions.
  priceToggle_ =
      amount_->addAction(EditorIcon(TEditorIcon::kPriceRowsHidden), QLineEdit::LeadingPosition);
  priceToggle_->setObjectName(QStringLiteral("BtPriceRows"));
  tax_ = NewAmountEdit(this, QStringLiteral("EdTax"));
  taxLabel_ = Caption(this, QStringLiteral("LbTax"), tax_);
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("CBTargetAccount"));
  target_->setItemDelegate(new TAccountItemDelegate(&accounts_, target_));
  targetLabel_ = Caption(this, QStringLiteral("LbTargetAccount"), target_);
  status_ = new QComboBox(this);
  status_->setObjectName(QStringLiteral("CBStatus"));
  // Exactly three status items, indexes 0 to 2, match the clamping in SetValues and GetValues.
  status_->addItem(EditorIcon(TEditorIcon::kUncleared), QString());
  status_->addItem(EditorIcon(TEditorIcon::kCleared), QString());
  status_->addItem(EditorIcon(TEditorIcon::kReconciled), QString());
  statusLabel_ = Caption(this, QStringLiteral("LbStatus"), status_);
  comment_ = new QPlainTextEdit(this);
  comment_->setObjectName(QStringLiteral("EdComment"));
  // Without this setting, Tab would insert a tab into the comment instead of moving focus.
  comment_->setTabChangesFocus(true);
  commentLabel_ = Caption(this, QStringLiteral("LbComment"), comment_);
  suggestions_ = new QMenu(this);
  suggestions_->setObjectName(QStringLiteral("QuickExpensesMenu"));

  form_ = new QFormLayout(this);
  form_->setContentsMargins(3, 3, 3, 3);
  form_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form_->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form_->addRow(descriptionLabel_, description_);
  form_->addRow(dateLabel_, date_);
  form_->addRow(accountLabel_, account_);
  form_->addRow(priceLabel_, price_);
  form_->addRow(quantityLabel_, quantity_);
  form_->addRow(amountLabel_, amount_);
  form_->addRow(taxLabel_, tax_);
  form_->addRow(targetLabel_, target_);
  form_->addRow(statusLabel_, status_);
  form_->addRow(commentLabel_, comment_);

  const QWidget* order[] = {description_, date_, account_, price_,  quantity_,
                            amount_,      tax_,  target_,  status_, comment_};
  // Each pair links one widget to the next: ten widgets give nine links, from the description
  // through to the comment.
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

  for (F::TField field : {F::kPrice, F::kQuantity, F::kAmount, F::kTax}) {
    QLineEdit* edit = Edit(field);
    QAction* calculator =
        edit->addAction(EditorIcon(TEditorIcon::kCalculator), QLineEdit::TrailingPosition);
    calculator->setObjectName(edit->objectName() + QStringLiteral("Calc"));
    connect(calculator, &QAction::triggered, this,
            [this, field] { OpenCalculator(field, QChar()); });
    // textEdited fires only on user input, not on setText, so ShowField writing text back never
    // loops into Write.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      fields_->Write(field, text);
      MarkField(field);
    });
    // The filter lets an operator key typed in an amount field open the calculator.
    edit->installEventFilter(this);
  }
  // The description is watched only for the Down key, which lists suggestions without typing.
  description_->installEventFilter(this);
  connect(priceToggle_, &QAction::triggered, this,
          &TTransactionBasicSettingsFrame::EdAmountLeftButtonClick);
  connect(description_, &QLineEdit::textChanged, this,
          &TTransactionBasicSettingsFrame::EdDescriptionChange);
  connect(account_, &QComboBox::currentIndexChanged, this,
          &TTransactionBasicSettingsFrame::CBAccountChange);
  connect(target_, &QComboBox::currentIndexChanged, this,
          &TTransactionBasicSettingsFrame::CBAccountChange);
  // showAll_ lasts for one popup only, so the next menu is cut at 16 selectable items again.
  connect(suggestions_, &QMenu::aboutToHide, this, [this] { showAll_ = false; });
  // A background thread never outlives the database it was set up for, and
  // the directories it searches are copied again after a change.
  connect(&session_, &TSession::DatabaseClosed, this, &TTransactionBasicSettingsFrame::StopThreads);
  connect(&session_, &TSession::DataChanged, this, [this] { directories_.reset(); });
  connect(&session_, &TSession::UndoStateChanged, this, [this] { directories_.reset(); });
  // Translate also calls SetKind, which sets the kind-dependent labels and the accessible names.
  Translate();
}

TTransactionBasicSettingsFrame::~TTransactionBasicSettingsFrame() { StopThreads(); }

void TTransactionBasicSettingsFrame::Translate() {
  descriptionLabel_->setText(GetLocalizedText(2014, QStringLiteral("Description")));
  dateLabel_->setText(GetLocalizedText(2010, QStringLiteral("Date")));
  targetLabel_->setText(GetLocalizedText(2006, QStringLiteral("Target account")));
  taxLabel_->setText(GetLocalizedText(425, QStringLiteral("Tax/Discount")));
  amountLabel_->setText(GetLocalizedText(2032, QStringLiteral("Amount")));
  statusLabel_->setText(GetLocalizedText(2065, QStringLiteral("Transaction status")));
  commentLabel_->setText(GetLocalizedText(2008, QStringLiteral("Comment")));
  status_->setItemText(0, GetLocalizedText(2066, QStringLiteral("Uncleared")));
  status_->setItemText(1, GetLocalizedText(2050, QStringLiteral("Cleared")));
  status_->setItemText(2, GetLocalizedText(2067, QStringLiteral("Reconciled")));
  // Widths depend on the translated item texts, so the combo is fitted again after each
  // translation.
  FitToItems(status_);
  // FillAccounts uses this text for accounts the user cannot see, so it must be set before any
  // values are loaded.
  unavailableAccount_ = GetLocalizedText(66006, QStringLiteral("(an account you cannot see)"));
  const QString calculator = GetLocalizedText(23, QStringLiteral("Calculator"));
  for (F::TField field : {F::kPrice, F::kQuantity, F::kAmount, F::kTax}) {
    QLineEdit* edit = Edit(field);
    // Every action on these edits except the price toggle is a calculator button.
    for (QAction* action : edit->actions())
      if (action != priceToggle_) action->setText(calculator);
  }
  priceToggle_->setText(GetLocalizedText(66001, QStringLiteral("Price and quantity")));
  SetKind(fields_->Kind());
}

QLineEdit* TTransactionBasicSettingsFrame::Edit(F::TField field) const {
  switch (field) {
    case F::kPrice:
      return price_;
    case F::kQuantity:
      return quantity_;
    case F::kAmount:
      return amount_;
    case F::kTax:
      return tax_;
  }
  // The switch covers all four fields; this return only guards against a value outside them.
  return amount_;
}

void TTransactionBasicSettingsFrame::Init(const TNoticeTarget& host) {
  // host_ is set first because Translate, through SetKind and CBAccountChange, already posts
  // kAccountChanged to it.
  host_ = host;
  loader_->Start(window());
  Translate();
  // Without an open session, initialized_ stays false and SetValues ignores every call.
  if (!session_.IsOpen()) return;
  // The stored setting is 1 when the price rows are shown; any other value, including a missing
  // one, hides them.
  fields_->SetPriceRowsShown(GetSettings().ReadInteger(QStringLiteral("Transaction"),
                                                       QStringLiteral("PriceVisible"), 0) == 1);
  UpdatePriceVisibility();
  initialized_ = true;
}

void TTransactionBasicSettingsFrame::SetKind(TransactionKind kind) {
  fields_->SetKind(kind);
  // For income the main combo holds the receiving account; for other kinds it holds the paying
  // one.
  accountLabel_->setText(kind == kKindIncome
                             ? GetLocalizedText(2006, QStringLiteral("Target account"))
                             : GetLocalizedText(2001, QStringLiteral("Withdraw from")));
  form_->setRowVisible(target_, kind == kKindTransfer);
  if (kind == kKindTransfer) {
    priceLabel_->setText(GetLocalizedText(2032, QStringLiteral("Amount")));
    quantityLabel_->setText(GetLocalizedText(2033, QStringLiteral("Exchange rate")));
  } else {
    priceLabel_->setText(GetLocalizedText(2031, QStringLiteral("Price")));
    quantityLabel_->setText(GetLocalizedText(2034, QStringLiteral("Quantity")));
  }
  // Accessible names follow the label texts, which change with the kind, so they are copied again
  // on each call.
  for (QLabel* label : findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) label->buddy()->setAccessibleName(label->text());
  }
  UpdatePriceVisibility();
  // The new kind changes whether the currencies lock the rate, so the currencies and the rate are
  // worked out again.
  CBAccountChange();
}

void TTransactionBasicSettingsFrame::UpdatePriceVisibility() {
  const bool rows = fields_->PriceRowsShown();
  const bool transfer = fields_->Kind() == kKindTransfer;
  // A transfer shows the amount withdrawn and the rate only between two
  // currencies; in one currency its one amount is both.
  const bool priceRow = transfer ? !fields_->RateLocked() : rows;
  form_->setRowVisible(price_, priceRow);
  form_->setRowVisible(quantity_, priceRow);
  form_->setRowVisible(tax_, rows);
  priceToggle_->setIcon(
      EditorIcon(rows ? TEditorIcon::kPriceRowsShown : TEditorIcon::kPriceRowsHidden));
  priceToggle_->setCheckable(true);
  priceToggle_->setChecked(rows);
}

const dalvo::TAccount* TTransactionBasicSettingsFrame::Account(const QComboBox* box) const {
  const int index = box->currentIndex();
  // An empty combo (index -1) or an index past accounts_ yields no account.
  if (index < 0 || static_cast<size_t>(index) >= accounts_.size()) return nullptr;
  return &accounts_[static_cast<size_t>(index)];
}

uint64_t TTransactionBasicSettingsFrame::GetSourceAccountId() const {
  // Income has no source account; for income the main combo holds the target.
  if (fields_->Kind() == kKindIncome) return 0;
  const dalvo::TAccount* account = Account(account_);
  return account != nullptr ? account->header.id : 0;
}

uint64_t TTransactionBasicSettingsFrame::GetTargetAccountId() const {
  const dalvo::TAccount* account = nullptr;
  // An expense has no target, so it keeps 0.
  if (fields_->Kind() == kKindIncome) account = Account(account_);
  if (fields_->Kind() == kKindTransfer) account = Account(target_);
  return account != nullptr ? account->header.id : 0;
}

uint64_t TTransactionBasicSettingsFrame::GetCurrencyId() const {
  // A transfer has no single currency, because each side keeps its own.
  if (fields_->Kind() == kKindTransfer) return 0;
  const dalvo::TAccount* account = Account(account_);
  return account != nullptr ? account->currencyId : 0;
}

void TTransactionBasicSettingsFrame::CBAccountChange() {
  const dalvo::TAccount* source = Account(account_);
  const dalvo::TAccount* target = Account(target_);
  const uint64_t accountCurrency = source != nullptr ? source->currencyId : 0;
  const uint64_t targetCurrency = target != nullptr ? target->currencyId : 0;
  fields_->SetCurrencies(accountCurrency, targetCurrency);
  const bool transfer = fields_->Kind() == kKindTransfer;
  // Equal currencies include both being 0, as when neither combo has a selection.
  const bool oneCurrency = transfer && accountCurrency == targetCurrency;
  fields_->SetRateLocked(oneCurrency);
  UpdatePriceVisibility();
  if (oneCurrency) {
    // A same-currency transfer gets a rate of 1; between two currencies the database's exchange
    // rate is written as the quantity.
    fields_->Write(F::kQuantity, NumberText(1.0));
  } else if (transfer) {
    fields_->Write(F::kQuantity, NumberText(session_.Database().GetExchangeRate(accountCurrency,
                                                                                targetCurrency)));
  }
  PostNotice(host_, EditorNotices::kAccountChanged);
}

void TTransactionBasicSettingsFrame::FillAccounts(const dalvo::TTransaction& t) {
  dalvo::TDataBase& db = session_.Database();
  const bool showHidden = GetSettings().ReadInteger(QStringLiteral("Accounts"),
                                                    QStringLiteral("ShowHiddenAccounts"), 0) != 0;
  db.GetAccounts(accounts_, showHidden, false, t.sourceAccountId, t.targetAccountId,
                 dalvo::ADate::Today());
  // The transaction's own accounts stay listed even when the user cannot
  // see them, so that an edit never moves it to an account nobody chose.
  if (!accounts_.empty()) {
    for (uint64_t id : {t.sourceAccountId, t.targetAccountId}) {
      // Ids 0 and TransactionFill::kFirstAccount get no placeholder.
      if (id == 0 || id == TransactionFill::kFirstAccount) continue;
      const bool listed = std::any_of(accounts_.begin(), accounts_.end(),
                                      [id](const dalvo::TAccount& a) { return a.header.id == id; });
      if (listed) continue;
      dalvo::TAccount placeholder;
      placeholder.header.id = id;
      const dalvo::TBaseEntry* stored = db.FindEntry(id, dalvo::kTableGeneral);
      // The placeholder takes its currency only from a stored entry that is an account; otherwise
      // the currency stays 0.
      if (stored != nullptr && stored->header.typeCode == dalvo::kTypeAccount)
        placeholder.currencyId = static_cast<const dalvo::TAccount*>(stored)->currencyId;
      placeholder.name = unavailableAccount_.toStdU16String();
      accounts_.push_back(placeholder);
    }
  }
  // Signals stay blocked while the lists are rebuilt, so CBAccountChange does not run on
  // half-filled combos; SetValues calls it once at the end.
  const QSignalBlocker quietAccount(account_);
  const QSignalBlocker quietTarget(target_);
  account_->clear();
  target_->clear();
  // Both combos get the same items in accounts_ order, which Account relies on to map an index to
  // an account.
  for (const dalvo::TAccount& account : accounts_) {
    const QIcon icon = CategoryIcon(static_cast<int>(account.iconIndex));
    account_->addItem(icon, FromU16(account.name));
    target_->addItem(icon, FromU16(account.name));
  }
  FitToItems(account_);
  FitToItems(target_);
  FitAccountList(account_);
  FitAccountList(target_);
}

void TTransactionBasicSettingsFrame::SetValues(const dalvo::TTransaction& t) {
  // Until Init has succeeded, no values are loaded.
  if (!initialized_) return;
  FillAccounts(t);
  // With no accounts, the kind, fields and texts are left as they were.
  if (accounts_.empty()) return;

  const TransactionKind kind = KindOfAccounts(t.sourceAccountId, t.targetAccountId);
  // The price rows are only ever switched on here. For example, an expense with quantity 2 shows
  // them; a transfer's quantity is its rate, so only a nonzero tax counts there.
  if (kind == kKindTransfer ? t.taxOrDiscount != 0 : t.quantity != 1.0 || t.taxOrDiscount != 0)
    fields_->SetPriceRowsShown(true);
  SetKind(kind);

  auto indexOf = [this](uint64_t id) {
    for (size_t i = 0; i < accounts_.size(); ++i)
      if (accounts_[i].header.id == id) return static_cast<int>(i);
    return -1;
  };
  {
    const QSignalBlocker quietAccount(account_);
    const QSignalBlocker quietTarget(target_);
    // For income the main combo holds the target account, so the target id selects it.
    const int chosen = indexOf(kind == kKindIncome ? t.targetAccountId : t.sourceAccountId);
    if (chosen >= 0) account_->setCurrentIndex(chosen);
    const int chosenTarget = indexOf(t.targetAccountId);
    if (chosenTarget >= 0) target_->setCurrentIndex(chosenTarget);
  }
  // CBAccountChange may write a rate into the quantity, so Load runs after it and the stored
  // quantity replaces that rate.
  CBAccountChange();
  fields_->Load(t.amountPaid, t.amountReceived, t.quantity, t.taxOrDiscount);

  // updating_ stops EdDescriptionChange from starting a search for the description being loaded.
  updating_ = true;
  description_->setText(FromU16(t.description));
  comment_->setPlainText(FromU16(t.comment));
  date_->setDate(ScheduleKinds::ToQDate(t.date));
  // A stored status outside 0 to 2 is shown as the nearest of the three items.
  status_->setCurrentIndex(std::clamp<int>(t.status, 0, 2));
  // The transaction's category is passed to every later search as its filter.
  categoryFilter_ = t.categoryId;
  updating_ = false;
}

bool TTransactionBasicSettingsFrame::GetValues(dalvo::TTransaction& t, QString* badField) {
  F::TField bad = F::kAmount;
  const std::optional<F::TCollected> values = fields_->Collect(&bad);
  if (!values) {
    if (badField != nullptr) {
      // The array is indexed by the failing field, in the order price, quantity, amount, tax.
      const QLabel* labels[] = {priceLabel_, quantityLabel_, amountLabel_, taxLabel_};
      *badField = labels[bad]->text();
    }
    // Focus moves to the field that failed, and t stays unchanged.
    Edit(bad)->setFocus();
    return false;
  }
  t.description = description_->text().toStdU16String();
  t.comment = comment_->toPlainText().toStdU16String();
  t.date = ScheduleKinds::FromQDate(date_->date());
  t.status = static_cast<uint8_t>(std::clamp(status_->currentIndex(), 0, 2));
  t.sourceAccountId = GetSourceAccountId();
  t.targetAccountId = GetTargetAccountId();
  t.amountPaid = values->amountOut;
  t.amountReceived = values->amountIn;
  t.quantity = values->quantity;
  t.taxOrDiscount = values->tax;
  return true;
}

void TTransactionBasicSettingsFrame::ShowField(F::TField field) {
  QLineEdit* edit = Edit(field);
  // The text is set only when it differs, so typing that already matches keeps its cursor and
  // selection.
  if (edit->text() != fields_->Text(field)) edit->setText(fields_->Text(field));
  MarkField(field);
}

void TTransactionBasicSettingsFrame::MarkField(F::TField field) {
  QLineEdit* edit = Edit(field);
  QPalette palette = edit->palette();
  // An invalid field shows red text and a tooltip until its text becomes valid again.
  palette.setColor(QPalette::Text,
                   fields_->Valid(field) ? this->palette().color(QPalette::Text) : QColor(Qt::red));
  edit->setPalette(palette);
  edit->setToolTip(fields_->Valid(field) ? QString()
                                         : GetLocalizedText(66002, QStringLiteral("Not a number")));
}

void TTransactionBasicSettingsFrame::OpenCalculator(F::TField field, QChar firstKey) {
  QLineEdit* edit = Edit(field);
  // A disabled field opens no calculator, either from its button or from a typed operator.
  if (!edit->isEnabled()) return;
  // Text that is not a number starts the calculator at 0.
  double value = TypedNumber(edit->text()).value_or(0);
  // Only an accepted result is written; Write then sends the new text back through ShowField.
  if (ShowCalculator(this, value, firstKey)) fields_->Write(field, NumberText(value));
}

void TTransactionBasicSettingsFrame::EdAmountLeftButtonClick() {
  fields_->TogglePriceRows();
  UpdatePriceVisibility();
  // The toggle state is saved at once, so Init restores it for the next editor.
  GetSettings().WriteInteger(QStringLiteral("Transaction"), QStringLiteral("PriceVisible"),
                             fields_->PriceRowsShown() ? 1 : 0);
}

bool TTransactionBasicSettingsFrame::eventFilter(QObject* watched, QEvent* event) {
  // The Down key searches with empty text, which EdDescriptionChange never does. Returning false
  // lets the key still reach the field.
  if (watched == description_ && event->type() == QEvent::KeyRelease &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    StartSearch(QString());
    return false;
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit == nullptr || edit == description_) return QWidget::eventFilter(watched, event);
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // Keys other than the five operator characters pass through to the field.
  if (text.size() != 1 || !QStringLiteral("*+-/=").contains(text)) return false;
  // With a selection its start counts, so a minus typed over a fully selected field is still a
  // sign.
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  // A minus at the very start is the sign of the number.
  if (text == QStringLiteral("-") && start == 0) return false;
  for (F::TField field : {F::kPrice, F::kQuantity, F::kAmount, F::kTax})
    if (Edit(field) == edit) OpenCalculator(field, text.at(0));
  // The operator key becomes the calculator's first key and is not typed into the field.
  return true;
}

void TTransactionBasicSettingsFrame::EdDescriptionChange() {
  // The newest search is asked to stop on every change, even one that starts no new search; it
  // still answers.
  searches_->StopNewest();
  if (description_->text().isEmpty() || updating_) return;
  StartSearch(description_->text());
}

void TTransactionBasicSettingsFrame::StartSearch(const QString& text) {
  // The directory snapshot is taken lazily and reused until a data change or an undo state change
  // resets it.
  if (!directories_) directories_ = TDirectorySnapshot::Take(session_.Database());
  searches_->Start(text, categoryFilter_, directories_, TSectionTexts::Localized());
}

void TTransactionBasicSettingsFrame::OnNotice(const TNotice& notice) {
  // The request number comes in lParam, as the search thread posts it.
  if (notice.message == EditorNotices::kSuggestionsReady)
    OnSuggestionsReady(static_cast<int>(notice.lParam));
}

void TTransactionBasicSettingsFrame::OnSuggestionsReady(int requestNumber) {
  // No answer comes back for an older or unknown request, so its menu is never shown.
  const std::optional<TSuggestions> answer = searches_->Answer(requestNumber);
  if (!answer) return;
  // showAll_ decides whether the menu is cut at 16 selectable items.
  const TSuggestionMenu menu = TSuggestionMenu::Build(*answer, showAll_);
  suggestions_->clear();
  // The ids are copied into a member so each triggered handler can look up its tag after this
  // call; a tag missing from the map yields 0.
  suggestionIds_ = menu.ids;
  for (const TSuggestionMenuLine& line : menu.lines) {
    if (line.separator) {
      suggestions_->addSeparator()->setObjectName(line.objectName);
      continue;
    }
    QAction* action = suggestions_->addAction(CategoryIcon(line.image), ActionText(line.caption));
    action->setObjectName(line.objectName);
    action->setEnabled(line.enabled);
    const int tag = line.tag;
    const QString caption = line.caption;
    switch (line.action) {
      case TSuggestionMenuLine::kFill:
        connect(action, &QAction::triggered, this, [this, tag] {
          chosenSuggestion_ = suggestionIds_.count(tag) ? suggestionIds_.at(tag) : 0;
          PostNotice(host_, EditorNotices::kFillFromSuggestion);
        });
        break;
      case TSuggestionMenuLine::kDirectory:
        connect(action, &QAction::triggered, this, [this, tag] {
          // Clearing the description stops the newest search and starts none, because empty text
          // is skipped.
          description_->clear();
          chosenSuggestion_ = suggestionIds_.count(tag) ? suggestionIds_.at(tag) : 0;
          PostNotice(host_, EditorNotices::kDirectorySuggestion);
        });
        break;
      case TSuggestionMenuLine::kDescription:
        connect(action, &QAction::triggered, this, [this, caption] {
          // updating_ keeps a chosen description from starting another search.
          updating_ = true;
          description_->setText(caption);
          updating_ = false;
        });
        break;
      case TSuggestionMenuLine::kShowAll:
        connect(action, &QAction::triggered, this,
                &TTransactionBasicSettingsFrame::ShowAllQuickExpenseClick);
        break;
      case TSuggestionMenuLine::kNone:
        break;
    }
  }
  // An empty answer clears the menu but shows nothing.
  if (menu.lines.empty()) return;
  WatchMenuKeys(suggestions_, description_);
  // The menu opens just below the description field's lower edge.
  suggestions_->popup(description_->mapToGlobal(QPoint(0, description_->height())));
}

void TTransactionBasicSettingsFrame::ShowAllQuickExpenseClick() {
  // The current text is searched again, and that answer is built without the 16-item cut.
  showAll_ = true;
  StartSearch(description_->text());
}

void TTransactionBasicSettingsFrame::StopThreads() {
  // Runs when the database closes and again in the destructor, so no thread outlives the database
  // or this frame.
  loader_->Stop();
  searches_->StopAll();
}

size_t TTransactionBasicSettingsFrame::RunningSearches() const { return searches_->Count(); }
