/*
 * Builds and runs the CSV and text export dialog. The constructor lays out the shared period
 * button, the account, date format, decimal separator, delimiter and encoding fields, and a
 * columns frame. Execute fills these from the database and the settings, runs the dialog, then
 * saves the column choice, reads it back as the request's columns and writes the file through
 * RunCsvExport before reporting. accounts_ begins with an "<all>" entry followed by the offered
 * accounts, in the same order as the combo's lines, so the combo index picks the request's
 * account. mode_ decides whether the delimiter is shown, checked and used.
 */
#include "ui/exchange/form_export_to_csv.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/form_columns.h"
#include "ui/common/message_box.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/export_runs.h"
#include "ui/exchange/typed_choices.h"
#include "ui/exchange/wait_cursor.h"

TFormExportToCSV::TFormExportToCSV(TSession& session, QWidget* owner)
    : TExportDialog(session, owner) {
  setObjectName(QStringLiteral("FormExportToCSV"));

  accountBox_ = new QComboBox(this);
  accountBox_->setObjectName(QStringLiteral("CBAccounts"));
  accountBox_->setMinimumWidth(211);
  dateFormat_ = ExchangeWidgets::DateFormatCombo(this);
  dateExample_ = new QLabel(this);
  dateExample_->setObjectName(QStringLiteral("LbDateFormatExample"));
  // The example label is tied to the format combo, so it follows each format typed or chosen.
  ExchangeWidgets::ShowDateExample(dateFormat_, dateExample_);
  decimal_ = ExchangeWidgets::DecimalSeparatorCombo(this);
  delimiter_ = ExchangeWidgets::DelimiterCombo(this);
  encoding_ = ExchangeWidgets::EncodingCombo(this, false);
  auto* group = new QGroupBox(GetLocalizedText(18020, QStringLiteral("Columns")), this);
  group->setObjectName(QStringLiteral("GBColumns"));
  columns_ = new TColumnsFrame(group);
  columns_->setObjectName(QStringLiteral("ColumnsFrame1"));
  // The frame takes the group's title as its accessible name, since it has no label of its own.
  columns_->setAccessibleName(group->title());
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(columns_);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  ExchangeWidgets::AddRow(form, "LbTimeRange",
                          GetLocalizedText(26001, QStringLiteral("Time interval")), timeRange_);
  // AddRow has just named the button after its label; clearing that lets screen readers announce
  // the period in the caption instead.
  timeRange_->setAccessibleName(QString());  // the button is named by the period it shows
  ExchangeWidgets::AddRow(form, "LbAccount", GetLocalizedText(409, QStringLiteral("Account")),
                          accountBox_);
  ExchangeWidgets::AddRow(form, "LbDateFormat",
                          GetLocalizedText(18026, QStringLiteral("Date format")), dateFormat_);
  form->addRow(QString(), dateExample_);
  ExchangeWidgets::AddRow(form, "LbDecimalSeparator",
                          GetLocalizedText(18030, QStringLiteral("Decimal separator")), decimal_);
  // The delimiter's label is kept so that Execute can hide it together with the field in CSV mode.
  delimiterLabel_ = ExchangeWidgets::AddRow(
      form, "LbDelimiter", GetLocalizedText(18006, QStringLiteral("Delimiter")), delimiter_);
  ExchangeWidgets::AddRow(form, "LbEncoding", GetLocalizedText(18029, QStringLiteral("Encoding")),
                          encoding_);
  auto* top = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addStretch();
  top->addLayout(left, 1);
  top->addWidget(group);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  AddButtons(layout);
  // Puts the account box right after the period button in the Tab chain.
  setTabOrder(timeRange_, accountBox_);
}

bool TFormExportToCSV::Execute(const QString& file, int textFlag, int encoding,
                               uint64_t accountId) {
  dalvo::TDataBase& db = session_.Database();
  // Any textFlag other than 1 means CSV, so 2 or -1 also give a CSV file.
  mode_ = textFlag == 1 ? 1 : 0;
  setWindowTitle(mode_ == 0 ? GetLocalizedText(18031, QStringLiteral("Export to csv file"))
                            : GetLocalizedText(18032, QStringLiteral("Export to text file")));
  // The stored column choice is loaded anew on each run, so the choice saved by the last OK is
  // shown.
  columns_->Load(CsvExportSection(), CsvExportColumns(GetSettings(), db));

  std::vector<dalvo::TAccount> offered = ExchangeWidgets::OfferedAccounts(db);
  // With no offered account the dialog is not shown at all and the result is false.
  if (offered.empty()) return false;
  // Clearing first keeps a second Execute from stacking another "<all>" entry and a second copy of
  // the accounts.
  accounts_.clear();
  dalvo::TAccount all;
  all.name = GetLocalizedText(18021, QStringLiteral("<all>")).toStdU16String();
  // The "<all>" entry carries the default currency, the currency in which RunCsvExport queries
  // every account.
  all.currencyId = db.defaultCurrencyId;
  accounts_.push_back(all);
  accounts_.insert(accounts_.end(), offered.begin(), offered.end());
  // The combo keeps a pointer to accounts_, a member that lives as long as the dialog; an id that
  // matches no line selects the first line, "<all>".
  ExchangeWidgets::FillAccountCombo(accountBox_, &accounts_, accountId);
  // Out-of-range encodings are clamped: 7 selects 3 (UTF-8) and -1 selects 0 (ANSI).
  encoding_->setCurrentIndex(Clamp(encoding, 0, 3));
  if (mode_ == 0) {
    // A CSV file always uses ";": the field is set and hidden with its label, so the user cannot
    // change it.
    delimiter_->setCurrentText(QStringLiteral(";"));
    delimiter_->setVisible(false);
    delimiterLabel_->setVisible(false);
  }
  if (exec() != QDialog::Accepted) return false;

  // The column choice is saved only after OK, so a cancelled dialog leaves the stored choice as it
  // was.
  columns_->Save();
  TCsvExportRequest request;
  // Reading the columns back from the settings just written gives the order and ticks of the
  // frame, with captions, and only the ticked ones go into the file.
  request.columns = VisibleColumns(CsvExportColumns(GetSettings(), db));
  request.accountId =
      accounts_[static_cast<size_t>(std::max(accountBox_->currentIndex(), 0))].header.id;
  request.firstDay = FirstDay();
  request.lastDay = LastDay();
  request.encoding = encoding_->currentIndex();
  request.dateFormat = dateFormat_->currentText();
  request.decimalSeparator = TypedChoices::DecimalSeparator(decimal_->currentText()).value;
  request.delimiter =
      mode_ == 0 ? QChar(u';') : TypedChoices::Delimiter(delimiter_->currentText()).value;
  ExportUtils::ExportResult result;
  {
    // The wait cursor lasts only while the file is written, so the normal cursor is back before
    // Report's message box opens.
    TWaitCursor wait;
    result = RunCsvExport(db, file, request);
  }
  return Report(file, result);
}

bool TFormExportToCSV::OkAllowed() {
  // Checks run in order, date format, then decimal separator, then the delimiter in text mode
  // only, and only the first problem found is shown.
  QString problem = TypedChoices::DateFormatProblem(dateFormat_->currentText());
  if (problem.isEmpty()) problem = TypedChoices::DecimalSeparator(decimal_->currentText()).problem;
  if (problem.isEmpty() && mode_ == 1) {
    problem = TypedChoices::Delimiter(delimiter_->currentText()).problem;
  }
  if (problem.isEmpty()) return true;
  TMessageBox::Error(this, problem);
  return false;
}
