/*
 * Edits one account group on top of TEntryEditorBase. The overrides move data between group_ and
 * the form: LoadEntry copies a stored group, or NewEntry starts a blank one with the default
 * currency. FillForm shows group_ in the fields, and GatherForm writes the fields back into it.
 * The currency list comes from a TCurrencyChoice, loaded with the group's currency and whether the
 * group is stored. Icon changes go straight into group_.
 */
#include "ui/directories/form_edit_acc_group.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/button_image.h"
#include "ui/common/category_icons.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/interface_font.h"
#include "ui/currencies/form_currences.h"
#include "ui/directories/editor_fields.h"

TFormEditAccGroup::TFormEditAccGroup(TSession& session, QWidget* owner)
    : TEntryEditorBase(session, owner, QString()) {
  setObjectName(QStringLiteral("FormEditAccGroup"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(6012, QStringLiteral("Group")));
  icon_ = EditorFields::IconButton(Body(), GetLocalizedText(6007, QStringLiteral("Icon")));
  name_ = EditorFields::NameEdit(Body());
  currency_ = new QComboBox(Body());
  currency_->setObjectName(QStringLiteral("CBCurrency"));
  currencyButton_ = EditorFields::SpeedButton(Body(), "BtCurrency",
                                              GetLocalizedText(1003, QStringLiteral("Currencies")));
  comment_ = EditorFields::CommentMemo(Body());

  auto* grid = new QGridLayout();
  // The icon button spans rows 0 to 3 of column 0. AddRow fills columns 1 and 2.
  grid->addWidget(icon_, 0, 0, 4, 1, Qt::AlignTop);
  EditorFields::AddRow(grid, 0, GetLocalizedText(9, QStringLiteral("Name")), "LbName", name_);
  auto* currencyRow = new QHBoxLayout();
  currencyRow->addWidget(currency_, 1);
  currencyRow->addWidget(currencyButton_);
  // currency_ is named as the field, so it becomes the label's buddy and gets the accessible name.
  // The row layout holding the combo and its button is what goes into the grid.
  EditorFields::AddRow(grid, 1, GetLocalizedText(6001, QStringLiteral("Currency")), "LbCurrency",
                       currency_, currencyRow);
  EditorFields::AddRow(grid, 2, GetLocalizedText(6002, QStringLiteral("Comment")), "LbComment",
                       comment_);
  grid->setColumnMinimumWidth(2, 260);
  BodyLayout()->addLayout(grid);
  setTabOrder(name_, currency_);
  setTabOrder(currency_, currencyButton_);
  setTabOrder(currencyButton_, comment_);
  setTabOrder(comment_, icon_);

  connect(currencyButton_, &QToolButton::clicked, this, &TFormEditAccGroup::BtCurrencyClick);
  connect(icon_, &QToolButton::clicked, this, &TFormEditAccGroup::BtIconClick);
}

bool TFormEditAccGroup::LoadEntry(uint64_t id) {
  // stored_ records whether the id was found. LoadCurrencies passes it on to the currency list.
  stored_ = CopyStored(id, group_);
  return stored_;
}

void TFormEditAccGroup::NewEntry() {
  group_ = dalvo::TAccGroup();
  // A new group starts in the database's default currency.
  group_.currencyId = Database().defaultCurrencyId;
  stored_ = false;
}

void TFormEditAccGroup::FillForm() {
  name_->setText(QString::fromStdU16String(group_.name));
  comment_->setPlainText(QString::fromStdU16String(group_.comment));
  ShowIcon();
  // Runs after group_ is filled, because the list selects group_.currencyId.
  LoadCurrencies();
}

void TFormEditAccGroup::GatherForm() {
  group_.name = name_->text().toStdU16String();
  group_.comment = comment_->toPlainText().toStdU16String();
  // IdAt falls back to the group's current currency when the index matches no entry, for example
  // -1 from an empty combo.
  group_.currencyId = currencies_.IdAt(currency_->currentIndex(), group_.currencyId);
}

void TFormEditAccGroup::showEvent(QShowEvent* event) {
  TEntryEditorBase::showEvent(event);
  // Focus is set after the base show event, so the name field ends up with it.
  name_->setFocus();
}

void TFormEditAccGroup::LoadCurrencies() {
  currencies_.Load(Database(), group_.currencyId, stored_);
  currency_->clear();
  currency_->addItems(currencies_.Names());
  currency_->setCurrentIndex(currencies_.SelectedIndex());
}

void TFormEditAccGroup::BtCurrencyClick() {
  {
    TFormCurrences currencies(Session(), this);
    currencies.Execute();
  }
  LoadCurrencies();
}

void TFormEditAccGroup::ShowIcon() { SetButtonImage(icon_, CategoryIcon(int(group_.iconIndex))); }

// The picker edits a signed copy of the icon number, and group_ changes only when the picker
// returns true.
void TFormEditAccGroup::BtIconClick() {
  TFormImagePicker picker(this);
  int32_t icon = static_cast<int32_t>(group_.iconIndex);
  if (!picker.Execute(icon)) return;
  group_.iconIndex = static_cast<uint32_t>(icon);
  ShowIcon();
}
