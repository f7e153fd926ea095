#include "ui/directories/form_edit_account.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "db/file/database.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/interface_font.h"
#include "ui/currencies/form_currences.h"
#include "ui/directories/amount_field.h"
#include "ui/directories/editor_fields.h"
#include "ui/directories/form_edit_acc_group.h"

TFormEditAccount::TFormEditAccount(TSession& session, QWidget* owner)
    : TEntryEditorBase(session, owner, QString()) {
  setObjectName(QStringLiteral("FormEditAccount"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(6000, QStringLiteral("Account")));
  icon_ = EditorFields::IconButton(Body(), GetLocalizedText(6007, QStringLiteral("Icon")));
  name_ = EditorFields::NameEdit(Body());
  group_ = new QComboBox(Body());
  group_->setObjectName(QStringLiteral("CBGroup"));
  addGroup_ = EditorFields::SpeedButton(Body(), "CBAddGroup",
                                        GetLocalizedText(5005, QStringLiteral("Group")));
  currency_ = new QComboBox(Body());
  currency_->setObjectName(QStringLiteral("CBCurrency"));
  currencyButton_ = EditorFields::SpeedButton(Body(), "BtCurrency",
                                              GetLocalizedText(1003, QStringLiteral("Currencies")));
  balance_ = new QLineEdit(Body());
  balance_->setObjectName(QStringLiteral("EdInitialBalance"));
  balance_->setAlignment(Qt::AlignRight);
  // The formatter asks ChosenCurrency each time, so amounts follow the combo's current choice
  // rather than account_.currencyId.
  balanceField_ = new TAmountField(balance_, [this](double value) {
    return QString::fromStdU16String(Database().FormatAmount(value, ChosenCurrency(), false));
  });
  hide_ = new QCheckBox(GetLocalizedText(6011, QStringLiteral("Hidden account")), Body());
  hide_->setObjectName(QStringLiteral("CBHideAccount"));
  comment_ = EditorFields::CommentMemo(Body());

  auto* grid = new QGridLayout();
  // The icon button spans the first five rows of column 0.
  grid->addWidget(icon_, 0, 0, 5, 1, Qt::AlignTop);
  EditorFields::AddRow(grid, 0, GetLocalizedText(9, QStringLiteral("Name")), "LbName", name_);
  auto* groupRow = new QHBoxLayout();
  groupRow->addWidget(group_, 1);
  groupRow->addWidget(addGroup_);
  EditorFields::AddRow(grid, 1, GetLocalizedText(6012, QStringLiteral("Group")), "LbGroup", group_,
                       groupRow);
  auto* currencyRow = new QHBoxLayout();
  currencyRow->addWidget(currency_, 1);
  currencyRow->addWidget(currencyButton_);
  EditorFields::AddRow(grid, 2, GetLocalizedText(6001, QStringLiteral("Currency")), "LbCurrency",
                       currency_, currencyRow);
  EditorFields::AddRow(grid, 3, GetLocalizedText(6008, QStringLiteral("Initial balance")),
                       "LbInitialBalance", balance_);
  // The check box carries its own text, so it sits in column 2 with no label.
  grid->addWidget(hide_, 4, 2);
  EditorFields::AddRow(grid, 5, GetLocalizedText(6002, QStringLiteral("Comment")), "LbComment",
                       comment_);
  grid->setColumnMinimumWidth(2, 280);
  BodyLayout()->addLayout(grid);
  setTabOrder(name_, group_);
  setTabOrder(group_, addGroup_);
  setTabOrder(addGroup_, currency_);
  setTabOrder(currency_, currencyButton_);
  setTabOrder(currencyButton_, balance_);
  setTabOrder(balance_, hide_);
  setTabOrder(hide_, comment_);
  setTabOrder(comment_, icon_);

  connect(currencyButton_, &QToolButton::clicked, this, &TFormEditAccount::BtCurrencyClick);
  connect(addGroup_, &QToolButton::clicked, this, &TFormEditAccount::CBAddGroupClick);
  connect(icon_, &QToolButton::clicked, this, &TFormEditAccount::BtIconClick);
}

bool TFormEditAccount::LoadEntry(uint64_t id) {
  stored_ = CopyStored(id, account_);
  return stored_;
}

void TFormEditAccount::NewEntry() {
  account_ = dalvo::TAccount();
  account_.currencyId = Database().defaultCurrencyId;
  stored_ = false;
}

void TFormEditAccount::FillForm() {
  name_->setText(QString::fromStdU16String(account_.name));
  comment_->setPlainText(QString::fromStdU16String(account_.comment));
  // The balance is first shown in the account's stored currency.
  balance_->setText(QString::fromStdU16String(
      Database().FormatAmount(account_.initialBalance, account_.currencyId, false)));
  // The check box is the inverse of visible: visible 0 checks it, and GatherForm writes back 0
  // when checked, 1 when not.
  hide_->setChecked(account_.visible == 0);
  ShowIcon();
  LoadCurrencies();
  LoadGroups();
}

void TFormEditAccount::GatherForm() {
  account_.name = name_->text().toStdU16String();
  account_.comment = comment_->toPlainText().toStdU16String();
  account_.initialBalance = ParseAmount(balance_->text(), 0);
  account_.visible = hide_->isChecked() ? 0 : 1;
  account_.currencyId = currencies_.IdAt(currency_->currentIndex(), account_.currencyId);
  const int group = group_->currentIndex();
  account_.groupId = group < 1 || static_cast<size_t>(group) > groups_.size()
                         ? 0
                         : groups_[static_cast<size_t>(group - 1)].header.id;
}

void TFormEditAccount::showEvent(QShowEvent* event) {
  TEntryEditorBase::showEvent(event);
  name_->setFocus();
}

void TFormEditAccount::LoadCurrencies() {
  currencies_.Load(Database(), account_.currencyId, stored_);
  currency_->clear();
  currency_->addItems(currencies_.Names());
  currency_->setCurrentIndex(currencies_.SelectedIndex());
}

void TFormEditAccount::LoadGroups() {
  Database().GetAccountGroups(groups_);
  group_->clear();
  group_->addItem(GetLocalizedText(2030, QStringLiteral("<none>")));
  int selected = 0;
  for (size_t i = 0; i < groups_.size(); ++i) {
    group_->addItem(QString::fromStdU16String(groups_[i].name));
    if (groups_[i].header.id == account_.groupId) selected = static_cast<int>(i) + 1;
  }
  group_->setCurrentIndex(selected);
}

// Falls back to the database's default currency when the combo index matches no currency.
uint64_t TFormEditAccount::ChosenCurrency() const {
  return currencies_.IdAt(currency_->currentIndex(), Database().defaultCurrencyId);
}

void TFormEditAccount::BtCurrencyClick() {
  {
    TFormCurrences currencies(Session(), this);
    currencies.Execute();
  }
  LoadCurrencies();
}

// After a new group is stored, the group list is reloaded. The selection still follows
// account_.groupId, so the new group is not selected by itself.
void TFormEditAccount::CBAddGroupClick() {
  TFormEditAccGroup editor(Session(), this);
  if (editor.Execute(0) != 0) LoadGroups();
}

void TFormEditAccount::ShowIcon() { SetButtonImage(icon_, CategoryIcon(int(account_.iconIndex))); }

// The picker edits a signed copy of the icon number, and account_ changes only when the picker
// returns true.
void TFormEditAccount::BtIconClick() {
  TFormImagePicker picker(this);
  int32_t icon = static_cast<int32_t>(account_.iconIndex);
  if (!picker.Execute(icon)) return;
  account_.iconIndex = static_cast<uint32_t>(icon);
  ShowIcon();
}
