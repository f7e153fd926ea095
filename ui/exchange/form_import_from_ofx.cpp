/*
 * Collects the options of an OFX statement import for the shared import dialog base. Execute loads
 * the accounts, shows the stored options, lets the file's amount check propose a decimal separator
 * and runs the dialog. On OK the base calls Prepare and DetectDuplicates, which read the widgets
 * through Options. The options are written back only after an accepted dialog.
 */
#include "ui/exchange/form_import_from_ofx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/wait_cursor.h"

TFormImportFromOFX::TFormImportFromOFX(TSession& session, QWidget* owner)
    : TImportDialog(session, owner) {
  setObjectName(QStringLiteral("FormImportFromOFX"));
  setWindowTitle(GetLocalizedText(19032, QStringLiteral("Import from OFX")));
  const dalvo::TDataBase& db = session.Database();

  accountBox_ = new QComboBox(this);
  accountBox_->setObjectName(QStringLiteral("CBAccounts"));
  accountBox_->setMinimumWidth(217);
  decimal_ = ExchangeWidgets::DecimalSeparatorCombo(this);
  // The order of these five targets is what gets stored: transactionIdType and checkNumType are
  // combo indexes, so 0 means none and 3 the description. Reordering the list changes what already
  // stored settings mean.
  const QStringList targets = {GetLocalizedText(19022, QStringLiteral("<none>")),
                               QString::fromStdU16String(db.GetCustomFieldName(0)),
                               QString::fromStdU16String(db.GetCustomFieldName(2)),
                               GetLocalizedText(2014, QStringLiteral("Description")),
                               GetLocalizedText(405, QStringLiteral("Notes"))};
  transactionId_ = new QComboBox(this);
  transactionId_->setObjectName(QStringLiteral("CBTransactionID"));
  transactionId_->addItems(targets);
  checkNum_ = new QComboBox(this);
  checkNum_->setObjectName(QStringLiteral("CBCheckNum"));
  checkNum_->addItems(targets);
  encoding_ = ExchangeWidgets::EncodingCombo(this, true);
  duplicates_ = new QCheckBox(GetLocalizedText(19024, QStringLiteral("Detect duplicates")), this);
  duplicates_->setObjectName(QStringLiteral("CBDuplicates"));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  ExchangeWidgets::AddRow(form, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")),
                          accountBox_);
  ExchangeWidgets::AddRow(form, "LbDecimalSeparator",
                          GetLocalizedText(18030, QStringLiteral("Decimal separator")), decimal_);
  ExchangeWidgets::AddRow(form, "LbTransactionID",
                          GetLocalizedText(19033, QStringLiteral("Transaction ID")),
                          transactionId_);
  ExchangeWidgets::AddRow(form, "LbCheckNum",
                          GetLocalizedText(18028, QStringLiteral("Check number")), checkNum_);
  ExchangeWidgets::AddRow(form, "LbEncoding", GetLocalizedText(18029, QStringLiteral("Encoding")),
                          encoding_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(duplicates_);
  layout->addStretch();
  AddButtons(layout);
}

bool TFormImportFromOFX::Execute(const QString& file, uint64_t accountId) {
  file_ = file;
  // With no account to receive the statement, the dialog is never shown.
  if (!LoadAccounts()) return false;
  ExchangeWidgets::FillAccountCombo(accountBox_, &accounts_, accountId);
  // The stored options are shown before the check, and the check reads the file with them, so its
  // proposal is weighed against the stored separator.
  const TOfxImportOptions stored = TOfxImportOptions::Read(GetSettings());
  ShowOptions(stored);
  {
    // The block ends the wait cursor before exec, so the cursor covers only the scan of the file.
    TWaitCursor wait;
    ProposeDecimalSeparator(OfxAmountCheck(file_, stored));
  }
  if (exec() != QDialog::Accepted) return false;
  // Reached only on OK, so a cancelled dialog leaves the stored options untouched.
  Options().Write(GetSettings());
  // Any StoreKept value other than 1 counts as nothing imported.
  return StoreKept() == 1;
}

void TFormImportFromOFX::ShowOptions(const TOfxImportOptions& options) {
  decimal_->setCurrentText(options.decimalSeparator);
  duplicates_->setChecked(options.detectDuplicates);
  encoding_->setCurrentIndex(options.encoding);
  transactionId_->setCurrentIndex(options.transactionIdType);
  checkNum_->setCurrentIndex(options.checkNumType);
}

// Rebuilt from the widgets on each call; the separator is kept as text and the other choices as
// combo indexes.
TOfxImportOptions TFormImportFromOFX::Options() const {
  TOfxImportOptions options;
  options.decimalSeparator = decimal_->currentText();
  options.detectDuplicates = duplicates_->isChecked();
  options.encoding = encoding_->currentIndex();
  options.transactionIdType = transactionId_->currentIndex();
  options.checkNumType = checkNum_->currentIndex();
  return options;
}

TImportPrepared TFormImportFromOFX::Prepare() {
  // Called by the base on OK. The account is the combo row chosen at that moment, and the options
  // come from the widgets rather than from settings.
  return PrepareOfxImport(session_.Database(), file_, AccountAt(accountBox_->currentIndex()),
                          Options());
}

bool TFormImportFromOFX::DetectDuplicates() const { return duplicates_->isChecked(); }
