/*
 * Collects the options of a QIF import for the shared import dialog base. Execute loads the
 * accounts, shows the stored options, lets the file's amount check propose a decimal separator and
 * runs the dialog. On OK the base calls Prepare and DetectDuplicates, which read the widgets
 * through Options. The options go back to settings only after an accepted dialog, and Execute
 * passes on the StoreKept result.
 */
#include "ui/exchange/form_import_from_qif.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/wait_cursor.h"

namespace {

// Turns the database's UTF-16 custom field name for a slot into a QString for the combos.
QString CustomFieldName(const dalvo::TDataBase& db, size_t slot) {
  return QString::fromStdU16String(db.GetCustomFieldName(slot));
}

}  // namespace

TFormImportFromQIF::TFormImportFromQIF(TSession& session, QWidget* owner)
    : TImportDialog(session, owner) {
  setObjectName(QStringLiteral("FormImportFromQIF"));
  setWindowTitle(GetLocalizedText(19023, QStringLiteral("Import from QIF")));
  const dalvo::TDataBase& db = session.Database();

  accountBox_ = new QComboBox(this);
  accountBox_->setObjectName(QStringLiteral("CBAccounts"));
  accountBox_->setMinimumWidth(210);
  dateFormat_ = ExchangeWidgets::DateFormatCombo(this);
  dateExample_ = new QLabel(this);
  dateExample_->setObjectName(QStringLiteral("LbDateFormatExample"));
  // Fills the example label for the format the combo starts with.
  ExchangeWidgets::ShowDateExample(dateFormat_, dateExample_);
  decimal_ = ExchangeWidgets::DecimalSeparatorCombo(this);
  const QString none = GetLocalizedText(19022, QStringLiteral("<none>"));
  // The indexes of these targets are what checkNumType and payeeType store: 0 none, 1 and 2 the
  // custom fields in slots 0 and 2, 3 description and 4 comment.
  const QStringList targets = {none, CustomFieldName(db, 0), CustomFieldName(db, 2),
                               GetLocalizedText(2014, QStringLiteral("Description")),
                               GetLocalizedText(405, QStringLiteral("Comment"))};
  checkNum_ = new QComboBox(this);
  checkNum_->setObjectName(QStringLiteral("CBCheckNum"));
  checkNum_->addItems(targets);
  payee_ = new QComboBox(this);
  payee_->setObjectName(QStringLiteral("CBPayee"));
  payee_->addItems(targets);
  // Only the payee combo gets this sixth choice at index 5, so a payeeType of 5 has no counterpart
  // among the check number choices.
  payee_->addItem(GetLocalizedText(419, QStringLiteral("Payee")));
  encoding_ = ExchangeWidgets::EncodingCombo(this, true);
  duplicates_ = new QCheckBox(GetLocalizedText(19024, QStringLiteral("Detect duplicates")), this);
  duplicates_->setObjectName(QStringLiteral("CBDuplicates"));
  skipOpening_ =
      new QCheckBox(GetLocalizedText(19030, QStringLiteral("Skip opening balance")), this);
  skipOpening_->setObjectName(QStringLiteral("CBSkipOpeningBalance"));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  ExchangeWidgets::AddRow(form, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")),
                          accountBox_);
  ExchangeWidgets::AddRow(form, "LbDateFormat",
                          GetLocalizedText(18026, QStringLiteral("Date format")), dateFormat_);
  form->addRow(QString(), dateExample_);
  ExchangeWidgets::AddRow(form, "LbDecimalSeparator",
                          GetLocalizedText(18030, QStringLiteral("Decimal separator")), decimal_);
  ExchangeWidgets::AddRow(form, "LbCheckNum",
                          GetLocalizedText(18028, QStringLiteral("Check number")), checkNum_);
  ExchangeWidgets::AddRow(form, "LbPayee", GetLocalizedText(419, QStringLiteral("Payee")), payee_);
  ExchangeWidgets::AddRow(form, "LbEncoding", GetLocalizedText(18029, QStringLiteral("Encoding")),
                          encoding_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(duplicates_);
  layout->addWidget(skipOpening_);
  layout->addStretch();
  AddButtons(layout);
}

int TFormImportFromQIF::Execute(const QString& file, uint64_t accountId) {
  file_ = file;
  // Without an account the dialog is not shown, and 0 is returned.
  if (!LoadAccounts()) return 0;
  ExchangeWidgets::FillAccountCombo(accountBox_, &accounts_, accountId);
  const TQifImportOptions stored = TQifImportOptions::Read(GetSettings());
  ShowOptions(stored);
  {
    // Scoped so the wait cursor covers only the scan of the file and is gone before the dialog
    // opens. The scan reads the file with the stored options.
    TWaitCursor wait;
    ProposeDecimalSeparator(QifAmountCheck(file_, stored));
  }
  if (exec() != QDialog::Accepted) return 0;
  // Skipped on cancel, so only confirmed choices are remembered.
  Options().Write(GetSettings());
  // The result of StoreKept is returned as it stands; the header reads 1 as rows imported.
  return StoreKept();
}

// The stored indexes must fit the combos' contents. For these non-editable combos, setCurrentText
// with a text that is not listed leaves the current choice as it was.
void TFormImportFromQIF::ShowOptions(const TQifImportOptions& options) {
  dateFormat_->setCurrentText(options.dateFormat);
  checkNum_->setCurrentIndex(options.checkNumType);
  payee_->setCurrentIndex(options.payeeType);
  duplicates_->setChecked(options.detectDuplicates);
  skipOpening_->setChecked(options.skipOpeningBalance);
  decimal_->setCurrentText(options.decimalSeparator);
  encoding_->setCurrentIndex(options.encoding);
}

TQifImportOptions TFormImportFromQIF::Options() const {
  TQifImportOptions options;
  options.dateFormat = dateFormat_->currentText();
  options.checkNumType = checkNum_->currentIndex();
  options.payeeType = payee_->currentIndex();
  options.detectDuplicates = duplicates_->isChecked();
  options.skipOpeningBalance = skipOpening_->isChecked();
  options.decimalSeparator = decimal_->currentText();
  options.encoding = encoding_->currentIndex();
  return options;
}

TImportPrepared TFormImportFromQIF::Prepare() {
  // Called by the base on OK. The account is the combo row chosen at that moment, and the options
  // come from the widgets rather than from settings.
  return PrepareQifImport(session_.Database(), file_, AccountAt(accountBox_->currentIndex()),
                          Options());
}

bool TFormImportFromQIF::DetectDuplicates() const { return duplicates_->isChecked(); }
