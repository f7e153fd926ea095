/*
 * A modal dialog that reconciles one account, or all of them, against a statement: a top panel of
 * account choice, date, typed statement balance and two read-only figures, the register from
 * ReconciliationList::Create in the middle, and a button row below. Execute loads the accounts,
 * fills the choice list (item 0 "all"), picks the starting item and runs the dialog. The first
 * Fill happens in showEvent. After that, a change of account or date fills the list afresh, and a
 * rebuild notice fills it again keeping the ticks. Tick changes and typed balances only recompute
 * the two figures from logic_. accept may book an adjustment, then stores the reconciliation in
 * one undo step.
 */
#include "ui/register/form_reconciliation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/account_item.h"
#include "ui/common/entry_editors.h"
#include "ui/common/form_calendar.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/common/posted_notice.h"
#include "ui/common/window_placement.h"
#include "ui/directories/amount_field.h"
#include "ui/register/reconciliation_list.h"

namespace {

const QString kSection = QStringLiteral("Reconciliation");

// The account list's lines: "all" on the first, then one account line per
// account as every account list draws it.
class TAccountChoiceDelegate : public QStyledItemDelegate {
 public:
  TAccountChoiceDelegate(const std::vector<dalvo::TAccount>* accounts, QObject* parent)
      : QStyledItemDelegate(parent), accounts_(accounts) {}

  // Row 0 is the "all" item and gets the default drawing; rows 1 to size map to accounts_[row -
  // 1], read at paint time, so the lines follow whatever LoadAccounts last put in the vector.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int row = index.row();
    if (row < 1 || static_cast<size_t>(row) > accounts_->size()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    DrawAccountItem(painter, row - 1, option.rect, option.state & QStyle::State_Selected, false,
                    (*accounts_)[static_cast<size_t>(row - 1)], option.palette);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Lines are at least 29 pixels high, whatever the default hint.
    size.setHeight(std::max(size.height(), 29));
    return size;
  }

 private:
  const std::vector<dalvo::TAccount>* accounts_;
};

// Right-aligned amount field; a read-only one also leaves the tab chain.
QLineEdit* AmountEdit(QWidget* parent, const char* name, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setAlignment(Qt::AlignRight);
  edit->setReadOnly(readOnly);
  if (readOnly) edit->setFocusPolicy(Qt::NoFocus);
  return edit;
}

// The caption becomes the field's accessible name, and the label its buddy, so the caption's
// mnemonic focuses the field.
QLabel* FieldLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QLatin1String(name));
  label->setBuddy(buddy);
  buddy->setAccessibleName(caption);
  return label;
}

}  // namespace

TFormReconciliation::TFormReconciliation(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session), logic_(session.Database()) {
  setObjectName(QStringLiteral("FormReconciliation"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(25000, QStringLiteral("Reconciliation")));
  setMinimumSize(945, 400);
  resize(929, 561);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("TopPanel"));
  accounts_ = new QComboBox(top);
  accounts_->setObjectName(QStringLiteral("CBAccounts"));
  accounts_->setMinimumWidth(225);
  // The delegate keeps the address of logic_'s account vector, which is still empty here; Execute
  // fills it later.
  accounts_->setItemDelegate(new TAccountChoiceDelegate(&logic_.Accounts(), accounts_));
  date_ = new QDateEdit(top);
  date_->setObjectName(QStringLiteral("EdDate"));
  date_->setCalendarPopup(true);
  lastReconciliation_ = new QLabel(top);
  lastReconciliation_->setObjectName(QStringLiteral("LbLastReconciliation"));
  lastReconciliation_->setTextFormat(Qt::PlainText);
  currentBalance_ = AmountEdit(top, "EdCurrentBalance", false);
  currentBalance_->setText(QStringLiteral("0.00"));
  // The formatter goes through logic_.Format, so it uses the currency of the latest Fill.
  currentBalanceField_ =
      new TAmountField(currentBalance_, [this](double value) { return logic_.Format(value); });
  calculatedBalance_ = AmountEdit(top, "EdCalculatedBalance", true);
  difference_ = AmountEdit(top, "EdDifference", true);

  // Row 0 holds the labels and row 1 the fields; row 2 puts the last reconciliation text under the
  // date. Column 2 is the only one that stretches, so extra width opens between the date and the
  // balances.
  auto* grid = new QGridLayout(top);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->addWidget(
      FieldLabel(top, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")), accounts_), 0,
      0);
  grid->addWidget(accounts_, 1, 0);
  grid->addWidget(FieldLabel(top, "LbDate", GetLocalizedText(2010, QStringLiteral("Date")), date_),
                  0, 1);
  grid->addWidget(date_, 1, 1);
  grid->addWidget(lastReconciliation_, 2, 1, 1, 2);
  grid->addWidget(
      FieldLabel(top, "LbCurrentBalance",
                 GetLocalizedText(25004, QStringLiteral("Current balance:")), currentBalance_),
      0, 3);
  grid->addWidget(currentBalance_, 1, 3);
  grid->addWidget(FieldLabel(top, "LbClearedBalance",
                             GetLocalizedText(25005, QStringLiteral("Calculated balance:")),
                             calculatedBalance_),
                  0, 4);
  grid->addWidget(calculatedBalance_, 1, 4);
  grid->addWidget(FieldLabel(top, "LbDifference",
                             GetLocalizedText(25006, QStringLiteral("Difference:")), difference_),
                  0, 5);
  grid->addWidget(difference_, 1, 5);
  grid->setColumnStretch(2, 1);

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("BottomPanel"));
  selectAll_ = new QPushButton(GetLocalizedText(25008, QStringLiteral("Select all")), bottom);
  selectAll_->setObjectName(QStringLiteral("BtSelectAll"));
  clearAll_ = new QPushButton(GetLocalizedText(25009, QStringLiteral("Clear all")), bottom);
  clearAll_->setObjectName(QStringLiteral("BtClearAll"));
  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), bottom);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), bottom);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QHBoxLayout(bottom);
  buttons->setContentsMargins(8, 4, 8, 4);
  buttons->addWidget(selectAll_);
  buttons->addWidget(clearAll_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(top);
  // The list may be null. Every later use checks for that, and Execute then returns before the
  // dialog is shown.
  list_ = ReconciliationList::Create(session_, this);
  if (list_) layout->addWidget(list_->Widget(), 1);
  layout->addWidget(bottom);

  // A tick change only recomputes the figures. A rebuild, after an edit in the register, fills
  // again with the ticks and the typed balance kept.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& notice) {
    if (notice.message == IReconciliationList::kCheckChanged) Recompute();
    if (notice.message == Notices::kRebuild) Fill(true);
  });

  // While filled_ is false, the clear, addItem, setCurrentIndex and setDate calls in Execute fill
  // nothing. Later changes fill fresh, so the ticks are dropped and the statement balance is
  // reset.
  connect(accounts_, &QComboBox::currentIndexChanged, this, [this] {
    if (filled_) Fill(false);
  });
  connect(date_, &QDateEdit::dateChanged, this, [this] {
    if (filled_) Fill(false);
  });
  connect(currentBalance_, &QLineEdit::textChanged, this, &TFormReconciliation::StatementEdited);
  // The figures are recomputed right after the ticks are changed in bulk.
  connect(selectAll_, &QPushButton::clicked, this, [this] {
    if (list_) list_->SetAllChecked(true);
    Recompute();
  });
  connect(clearAll_, &QPushButton::clicked, this, [this] {
    if (list_) list_->SetAllChecked(false);
    Recompute();
  });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  setTabOrder(accounts_, date_);
  setTabOrder(date_, currentBalance_);
  if (list_) setTabOrder(currentBalance_, list_->Widget());
  // Without a list, the chain runs straight from the statement balance to the buttons.
  setTabOrder(list_ ? list_->Widget() : currentBalance_, selectAll_);
  setTabOrder(selectAll_, clearAll_);
  setTabOrder(clearAll_, ok_);
  setTabOrder(ok_, cancel_);
}

TFormReconciliation::~TFormReconciliation() = default;

// currentIndex is -1 for an empty list, which reads as 0, all accounts.
int TFormReconciliation::Choice() const { return std::max(0, accounts_->currentIndex()); }

void TFormReconciliation::Execute(uint64_t accountId) {
  if (!list_) return;
  // Every return after Init is paired with list_->Done().
  list_->Init(receiver_, QStringLiteral("Reconciliation_transactions"));
  list_->Localize();
  Settings::CSettingsStorage& settings = GetSettings();
  resize(settings.ReadInteger(kSection, QStringLiteral("WindowWidth"), 950),
         settings.ReadInteger(kSection, QStringLiteral("WindowHeight"), 500));

  accounts_->clear();
  // With no account listed, the list is finished and the dialog is never shown.
  if (!logic_.LoadAccounts()) {
    list_->Done();
    return;
  }
  accounts_->addItem(GetLocalizedText(18021, QStringLiteral("all")));
  for (const dalvo::TAccount& account : logic_.Accounts()) {
    accounts_->addItem(QString::fromStdU16String(account.name));
  }
  // choice stays 0 unless an account's id matches. For accounts [A id 5, B id 9] and accountId 9,
  // choice is 2, B's item, since item 0 is "all".
  int choice = 0;
  for (size_t i = 0; i < logic_.Accounts().size(); ++i) {
    if (accountId != 0 && logic_.Accounts()[i].header.id == accountId) {
      choice = static_cast<int>(i) + 1;
    }
  }
  accounts_->setCurrentIndex(choice);
  // filled_ is still false, so this dateChanged fills nothing.
  date_->setDate(ToQDate(dalvo::ADate::Today()));
  PlaceOnScreen(this);

  // exec shows the dialog, and showEvent makes the first fill.
  exec();

  // The size is written only when the dialog is not minimized.
  if (!isMinimized()) {
    settings.WriteInteger(kSection, QStringLiteral("WindowWidth"), width());
    settings.WriteInteger(kSection, QStringLiteral("WindowHeight"), height());
  }
  list_->Done();
}

void TFormReconciliation::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Filled once when it opens: coming back from the calculator or the
  // transaction editor must not throw the user's ticks away.
  if (!filled_) {
    filled_ = true;
    Fill(false);
  }
}

void TFormReconciliation::Fill(bool keepTicks) {
  if (!list_) return;
  std::map<uint64_t, bool> ticks;
  // The ticks are taken by entry id before logic_.Fill replaces the transactions, then put back on
  // the rows just shown.
  if (keepTicks) ticks = list_->Ticks();
  logic_.Fill(Choice(), FromQDate(date_->date()));
  lastReconciliation_->setText(logic_.PreviousDateText());
  list_->Show(logic_.Transactions(), logic_.CurrencyId());
  if (keepTicks) {
    list_->SetTicks(ticks);
  } else {
    // A fresh fill sets the statement balance to the balance the rows ticked as shown lead to, so
    // the difference starts at zero. With a base of 100 and 25 ticked, the statement becomes 125
    // and the difference 0.
    logic_.SetStatement(logic_.Calculated(list_->CheckedTotal()));
    ShowStatement();
  }
  Recompute();
}

void TFormReconciliation::ShowStatement() {
  // The flag stops the textChanged from setText from recomputing halfway. The direct call that
  // follows then parses the shown text and recomputes once.
  showingStatement_ = true;
  currentBalance_->setText(logic_.Format(logic_.Statement()));
  showingStatement_ = false;
  StatementEdited(currentBalance_->text());
}

void TFormReconciliation::StatementEdited(const QString& text) {
  const bool valid = logic_.ReadStatement(text);
  // The property and the style sheet are touched only when validity flips. Invalid text leaves
  // statement_ at its last valid value, so the figures keep showing that value.
  if (currentBalance_->property("invalid").toBool() == valid) {
    currentBalance_->setProperty("invalid", !valid);
    currentBalance_->setStyleSheet(valid ? QString()
                                         : QStringLiteral("QLineEdit { background: #ffd6d6; }"));
  }
  if (!showingStatement_) Recompute();
}

void TFormReconciliation::Recompute() {
  // Without a list, the ticked total is 0 and the calculated balance is the opening balance alone.
  const double checked = list_ ? list_->CheckedTotal() : 0;
  calculatedBalance_->setText(logic_.Format(logic_.Calculated(checked)));
  difference_->setText(logic_.Format(logic_.Difference(checked)));
}

void TFormReconciliation::accept() {
  const int choice = Choice();
  const dalvo::ADate date = FromQDate(date_->date());
  // The difference is read back from its formatted text, so what is booked equals what is shown. A
  // difference too small to show reads as 0, and no question is asked.
  const double difference = logic_.ShownDifference(list_ ? list_->CheckedTotal() : 0);
  if (TReconciliation::NeedsAdjustment(difference) &&
      TMessageBox::Confirm(this, GetLocalizedText(25003, QStringLiteral("Adjust balance?")))) {
    // The adjustment is added in the editor's own step, before the reconciliation step is opened.
    // Only a nonzero id is passed on. Declining the question still goes on with the
    // reconciliation.
    const uint64_t id =
        EntryEditors::TransactionEditor(session_, this)
            ->ExecuteAddPrefilled(false, logic_.Adjustment(choice, difference, date));
    if (id != 0) logic_.KeepAdjustmentUnreconciled(id);
  }
  // Both the stored dates and the list's status changes go into this one step, and NotifyChanged
  // follows them.
  session_.OpenUndoStep(dalvo::kUndoReconciliation);
  logic_.StoreDates(choice, date);
  if (list_) list_->ApplyReconciliation();
  session_.NotifyChanged();
  QDialog::accept();
}

void RunReconciliation(QWidget* owner, TSession& session, uint64_t accountId) {
  // The dialog lives on the stack for the length of the modal run.
  TFormReconciliation dialog(session, owner);
  dialog.Execute(accountId);
}
