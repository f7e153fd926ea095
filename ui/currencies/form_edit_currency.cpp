/*
 * Builds the currency editor and, in Execute, loads a currency from the database into its fields,
 * runs the dialog modally and stores what was typed in an edit or add undo step.
 * TCurrencyEditorFields is the bridge both ways: From turns the stored currency and the default id
 * into field values, and ApplyTo writes the typed values back. The dialog only copies between it
 * and the widgets. The default-currency flag is kept on the database itself and is set after the
 * entry has been stored.
 */
#include "ui/currencies/form_edit_currency.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/currencies/currency_editor_fields.h"
#include "ui/currencies/currency_icons.h"
#include "ui/currencies/currency_list_logic.h"

namespace {

// Caps the length of the name and the symbol.
constexpr int kTextLimit = 65535;

// Adds a captioned line edit as a form row. The label is its buddy, so the label's mnemonic
// focuses the edit, and the caption also serves as the accessible name.
QLineEdit* Field(QWidget* parent, const QString& name, QFormLayout* form, const QString& caption) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(edit);
  edit->setAccessibleName(caption);
  form->addRow(label, edit);
  return edit;
}

// Each radio button's id is its position in items, so checkedId() and button(id) work with plain
// indexes. For the formats, id 2 is the button that shows 1000 with two decimals.
QButtonGroup* Choices(QGroupBox* box, const QString& name, const QStringList& items) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  for (int k = 0; k < items.size(); ++k) {
    auto* item = new QRadioButton(items[k], box);
    item->setObjectName(name + QString::number(k));
    group->addButton(item, k);
    layout->addWidget(item);
  }
  return group;
}

}  // namespace

TFormEditCurrency::TFormEditCurrency(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TFormEditCurrency"));
  setWindowTitle(GetLocalizedText(4000, QStringLiteral("Currency")));
  setWindowIcon(CurrencyIcon(TCurrencyIcon::kCurrency));
  ApplyInterfaceFont(this);

  auto* form = new QFormLayout;
  name_ =
      Field(this, QStringLiteral("EdFullName"), form, GetLocalizedText(9, QStringLiteral("Name")));
  name_->setMaxLength(kTextLimit);
  symbol_ = Field(this, QStringLiteral("EdSymbol"), form,
                  GetLocalizedText(4001, QStringLiteral("Symbol")));
  symbol_->setMaxLength(kTextLimit);
  code_ =
      Field(this, QStringLiteral("EdCode"), form, GetLocalizedText(4006, QStringLiteral("Code")));
  // A code has three characters at most, and the validator decides which ones can be typed.
  code_->setMaxLength(3);
  code_->setValidator(new TCurrencyCodeValidator(code_));

  hidden_ = new QCheckBox(GetLocalizedText(4009, QStringLiteral("Hide currency")), this);
  hidden_->setObjectName(QStringLiteral("CBHidden"));
  default_ = new QCheckBox(GetLocalizedText(32003, QStringLiteral("Default currency")), this);
  default_->setObjectName(QStringLiteral("CBDefault"));
  updateRate_ = new QCheckBox(GetLocalizedText(4008, QStringLiteral("Update exchange rate")), this);
  updateRate_->setObjectName(QStringLiteral("CBUpdateExRate"));

  auto* alignBox = new QGroupBox(GetLocalizedText(4002, QStringLiteral("Alignment")), this);
  alignBox->setObjectName(QStringLiteral("RBAlign"));
  alignment_ = Choices(alignBox, QStringLiteral("RBAlign"),
                       {GetLocalizedText(4004, QStringLiteral("Left ($100.00)")),
                        GetLocalizedText(4005, QStringLiteral("Right (100.00$)"))});
  auto* formatBox = new QGroupBox(GetLocalizedText(4003, QStringLiteral("Format")), this);
  formatBox->setObjectName(QStringLiteral("RBFormat"));
  QStringList formats;
  // The captions show 1000 in the user's number format with 0 to 3 decimals, so each format
  // button's id is its number of decimals.
  for (int decimals = 0; decimals <= 3; ++decimals)
    formats << GetSettings().FormatNumber(1000, decimals);
  format_ = Choices(formatBox, QStringLiteral("RBFormat"), formats);

  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* checks = new QVBoxLayout;
  checks->addWidget(hidden_);
  checks->addWidget(default_);
  checks->addWidget(updateRate_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(alignBox);
  choices->addWidget(formatBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(checks);
  layout->addLayout(choices);
  layout->addWidget(buttons);
  // The dialog takes the size of its layout and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormEditCurrency::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The name field takes the focus each time the dialog is shown, after the base class has handled
  // the event.
  name_->setFocus();
}

uint64_t TFormEditCurrency::Execute(uint64_t currencyId) {
  ApplyInterfaceFont(this);
  dalvo::TDataBase& db = session_.Database();
  dalvo::TCurrency currency;
  // For 0, or for an id whose entry is missing or is not a currency, the default-constructed
  // currency stays, so the fields show a blank one.
  if (currencyId != 0) {
    const dalvo::TBaseEntry* stored = db.GetEntry(currencyId, currency.GetTableIndex());
    if (stored != nullptr && stored->header.typeCode == dalvo::kTypeCurrency) {
      currency = static_cast<const dalvo::TCurrency&>(*stored);
      // The texts of the copy are loaded from the database before the fields are built from it.
      currency.LoadTexts(db);
    }
  }
  const TCurrencyEditorFields shown =
      TCurrencyEditorFields::From(currency, currencyId, db.defaultCurrencyId);
  name_->setText(shown.name);
  symbol_->setText(shown.symbol);
  code_->setText(shown.code);
  code_->setEnabled(shown.codeEditable);
  alignment_->button(shown.alignment)->setChecked(true);
  format_->button(shown.decimals)->setChecked(true);
  hidden_->setChecked(shown.hidden);
  updateRate_->setChecked(shown.updateRate);
  default_->setChecked(shown.isDefault);

  if (exec() != QDialog::Accepted) return 0;

  // Starting from shown keeps the values the dialog does not change, such as whether the code is
  // editable and the default flag. The typed values then overwrite the rest.
  TCurrencyEditorFields typed = shown;
  typed.name = name_->text();
  typed.symbol = symbol_->text();
  typed.code = code_->text();
  typed.alignment = alignment_->checkedId();
  typed.decimals = format_->checkedId();
  typed.hidden = hidden_->isChecked();
  typed.updateRate = updateRate_->isChecked();
  typed.ApplyTo(currency);

  uint64_t result = 0;
  if (currencyId != 0) {
    // The change object spans the store, so the update lands in an edit step; an add uses an add
    // step in the same way.
    TSessionChange change(session_, dalvo::kUndoEdit);
    if (db.UpdateEntry(std::make_unique<dalvo::TCurrency>(currency))) result = currencyId;
  } else {
    TSessionChange change(session_, dalvo::kUndoAdd);
    result = db.AddEntry(std::make_unique<dalvo::TCurrency>(currency), dalvo::TDataBase::NewId());
  }
  // A failed update and a failed add both leave result at 0 and are reported with the same
  // read-only warning.
  if (result == 0) {
    TMessageBox::Warning(this, CurrencyReadOnlyText());
    return 0;
  }
  // Unticking never clears the default currency.
  if (default_->isChecked()) db.defaultCurrencyId = result;
  return result;
}
