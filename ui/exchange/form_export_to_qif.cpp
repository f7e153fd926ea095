/*
 * Builds and runs the QIF export dialog. The constructor lays out the shared period button, the
 * account, date format, check number and encoding fields and two section check boxes, and ties
 * both boxes to UpdateOkButton. Execute loads the offered accounts and the stored QIF options into
 * the fields, runs the dialog, then stores the options taken by Options() and writes the file
 * through RunQifExport before reporting. OK is enabled only while at least one of the two sections
 * is ticked, and OkAllowed checks only the typed date format. There is no "<all>" line: the combo
 * index points straight into the offered accounts.
 */
#include "ui/exchange/form_export_to_qif.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/message_box.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/export_runs.h"
#include "ui/exchange/typed_choices.h"
#include "ui/exchange/wait_cursor.h"

TFormExportToQIF::TFormExportToQIF(TSession& session, QWidget* owner)
    : TExportDialog(session, owner) {
  setObjectName(QStringLiteral("FormExportToQIF"));
  setWindowTitle(GetLocalizedText(18025, QStringLiteral("Export to QIF")));
  const dalvo::TDataBase& db = session.Database();

  accountBox_ = new QComboBox(this);
  accountBox_->setObjectName(QStringLiteral("CBAccounts"));
  accountBox_->setMinimumWidth(217);
  dateFormat_ = ExchangeWidgets::DateFormatCombo(this);
  dateExample_ = new QLabel(this);
  dateExample_->setObjectName(QStringLiteral("LbDateFormatExample"));
  ExchangeWidgets::ShowDateExample(dateFormat_, dateExample_);
  checkNum_ = new QComboBox(this);
  checkNum_->setObjectName(QStringLiteral("CBCheckNum"));
  // The line's index is what is stored as checkNumType and passed to the writer as the check
  // number source: 0 for none, 1 and 2 for the custom fields with indexes 0 and 2.
  checkNum_->addItems({GetLocalizedText(19022, QStringLiteral("<none>")),
                       QString::fromStdU16String(db.GetCustomFieldName(0)),
                       QString::fromStdU16String(db.GetCustomFieldName(2))});
  encoding_ = ExchangeWidgets::EncodingCombo(this, false);
  exportCategories_ =
      new QCheckBox(GetLocalizedText(18035, QStringLiteral("Export categories")), this);
  exportCategories_->setObjectName(QStringLiteral("CBExportCategories"));
  exportTransactions_ =
      new QCheckBox(GetLocalizedText(18034, QStringLiteral("Export transactions")), this);
  exportTransactions_->setObjectName(QStringLiteral("CBExportTransactions"));

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  ExchangeWidgets::AddRow(form, "LbTimeRange",
                          GetLocalizedText(26001, QStringLiteral("Time interval")), timeRange_);
  // AddRow has just named the button after its label; clearing that lets the period in the caption
  // name it instead.
  timeRange_->setAccessibleName(QString());  // the button is named by the period it shows
  ExchangeWidgets::AddRow(form, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")),
                          accountBox_);
  ExchangeWidgets::AddRow(form, "LbDateFormat",
                          GetLocalizedText(18026, QStringLiteral("Date format")), dateFormat_);
  form->addRow(QString(), dateExample_);
  ExchangeWidgets::AddRow(form, "LbCheckNum",
                          GetLocalizedText(18028, QStringLiteral("Check number")), checkNum_);
  ExchangeWidgets::AddRow(form, "LbEncoding", GetLocalizedText(18029, QStringLiteral("Encoding")),
                          encoding_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(exportCategories_);
  layout->addWidget(exportTransactions_);
  layout->addStretch();
  AddButtons(layout);
  setTabOrder(timeRange_, accountBox_);

  // Either box changing recomputes OK, so unticking the last ticked section disables OK at once.
  connect(exportCategories_, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
  connect(exportTransactions_, &QCheckBox::toggled, this, [this] { UpdateOkButton(); });
}

bool TFormExportToQIF::Execute(const QString& file, int encoding, uint64_t accountId) {
  // The account list is replaced on each run; with none offered the dialog is not shown and the
  // result is false.
  accounts_ = ExchangeWidgets::OfferedAccounts(session_.Database());
  if (accounts_.empty()) return false;
  // An accountId of 0, or one that matches no line, selects the first account.
  ExchangeWidgets::FillAccountCombo(accountBox_, &accounts_, accountId);
  const TQifExportOptions options = TQifExportOptions::Read(GetSettings());
  dateFormat_->setCurrentText(options.dateFormat);
  checkNum_->setCurrentIndex(options.checkNumType);
  exportTransactions_->setChecked(options.exportTransactions);
  exportCategories_->setChecked(options.exportCategories);
  // setChecked emits toggled only when the state changes, so OK is updated explicitly here to
  // match the loaded options; ok_ exists because the constructor has already run AddButtons.
  UpdateOkButton();
  // Out-of-range encodings are clamped: 9 selects 3 (UTF-8) and -2 selects 0 (ANSI).
  encoding_->setCurrentIndex(Clamp(encoding, 0, 3));
  if (exec() != QDialog::Accepted) return false;

  TQifExportRequest request;
  request.options = Options();
  // The options are stored before the file is written, so they are kept even when the write fails.
  request.options.Write(GetSettings());
  request.accountId =
      accounts_[static_cast<size_t>(std::max(accountBox_->currentIndex(), 0))].header.id;
  request.firstDay = FirstDay();
  request.lastDay = LastDay();
  request.encoding = encoding_->currentIndex();
  ExportUtils::ExportResult result;
  {
    TWaitCursor wait;
    // The wait cursor covers only the write and is gone before Report's message box opens.
    result = RunQifExport(session_.Database(), file, request);
  }
  return Report(file, result);
}

// Reads the current fields, so a call made while the dialog is open gives what is on screen at
// that moment.
TQifExportOptions TFormExportToQIF::Options() const {
  TQifExportOptions options;
  options.dateFormat = dateFormat_->currentText();
  options.checkNumType = checkNum_->currentIndex();
  options.exportTransactions = exportTransactions_->isChecked();
  options.exportCategories = exportCategories_->isChecked();
  return options;
}

bool TFormExportToQIF::OkAllowed() {
  // Only the date format is typed freely; the check number and encoding come from fixed lists, and
  // the sections are guarded by the enabled state of OK.
  const QString problem = TypedChoices::DateFormatProblem(dateFormat_->currentText());
  if (problem.isEmpty()) return true;
  TMessageBox::Error(this, problem);
  return false;
}

void TFormExportToQIF::UpdateOkButton() {
  ok_->setEnabled(exportTransactions_->isChecked() || exportCategories_->isChecked());
}
