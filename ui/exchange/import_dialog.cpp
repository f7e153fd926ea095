/*
 * Shared base of the import dialogs, carrying one import from the OK button to the stored rows.
 * OkClicked prepares the import under a wait cursor through the subclass's Prepare, may offer the
 * other decimal separator and prepare again, then runs the preview over the prepared rows. A
 * confirmed preview leaves the run and its marks in run_ and marks_ and closes the dialog with
 * accept; StoreKept, called after the dialog closed, writes them through FinishImport. A failed or
 * empty read, or a cancelled preview, returns to the still open dialog with run_ untouched.
 */
#include "ui/exchange/import_dialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QStyle>

#include "db/file/database.h"
#include "exchange/import_preview.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/form_import_preview.h"
#include "ui/exchange/wait_cursor.h"

TImportDialog::TImportDialog(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  ApplyInterfaceFont(this);
  // Clears only the context help button from the title bar and keeps the other window flags.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

bool TImportDialog::LoadAccounts() {
  accounts_ = ExchangeWidgets::OfferedAccounts(session_.Database());
  return !accounts_.empty();
}

uint64_t TImportDialog::AccountAt(int index) const {
  // An index outside the offered accounts yields 0 instead of reading past the vector; for
  // example, -1 from a combo with no current line gives 0.
  if (index < 0 || static_cast<size_t>(index) >= accounts_.size()) return 0;
  return accounts_[static_cast<size_t>(index)].header.id;
}

void TImportDialog::AddButtons(QBoxLayout* layout) {
  ok_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                        GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOK"));
  // Makes Enter in the dialog's fields press OK.
  ok_->setDefault(true);
  cancel_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                            GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Unlike SwitchedDecimalSeparator, this changes the field without asking; nothing happens when the
// check offers no better separator.
void TImportDialog::ProposeDecimalSeparator(const ExportUtils::DecimalSeparatorCheck& amounts) {
  if (const std::optional<QChar> better = amounts.Better()) {
    decimal_->setCurrentText(QString(*better));
  }
}

void TImportDialog::OkClicked() {
  TImportPrepared prepared = PrepareWaiting();
  // The second Prepare reads with the separator the user just accepted, and its check is not asked
  // about again, so the question comes up at most once per click.
  if (SwitchedDecimalSeparator(prepared.amounts)) prepared = PrepareWaiting();
  ShowPrepared(std::move(prepared));
}

TImportPrepared TImportDialog::PrepareWaiting() {
  // The wait cursor lives until Prepare returns, covering the whole read.
  TWaitCursor wait;
  return Prepare();
}

bool TImportDialog::SwitchedDecimalSeparator(const ExportUtils::DecimalSeparatorCheck& amounts) {
  const std::optional<QChar> better = amounts.Better();
  if (!better) return false;
  if (TMessageBox::Show(this, TMessageBox::kQuestion, amounts.Question(),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes) {
    return false;
  }
  decimal_->setCurrentText(QString(*better));
  return true;
}

void TImportDialog::ShowPrepared(TImportPrepared prepared) {
  switch (prepared.status) {
    case TImportPrepared::kFailed:
      TMessageBox::Error(this, prepared.message);
      return;
    case TImportPrepared::kEmpty:
      TMessageBox::Information(this, prepared.message);
      return;
    case TImportPrepared::kReady:
      break;
  }
  // The preview model reads the run's rows while the run is still owned by prepared, which stays
  // alive until this function returns.
  ExportUtils::ImportPreviewModel rows(session_.Database(), prepared.run->Rows());
  TFormImportPreview preview(session_.Database(), this);
  // Cancel returns here before marks_ and run_ are set, so an earlier confirmed run is not
  // replaced and the dialog stays open.
  if (!preview.Execute(rows, DetectDuplicates(), prepared.notes)) return;
  marks_ = rows.Marks();
  run_ = std::move(prepared.run);
  accept();
}

int TImportDialog::StoreKept() {
  // Without a confirmed preview there is nothing to store, and 0 is returned.
  if (!run_) return 0;
  ExportUtils::ImportRun::Counts counts;
  {
    TWaitCursor wait;
    counts = FinishImport(session_, *run_, marks_);
  }
  // Releasing the run means a second call stores nothing again and returns 0.
  run_.reset();
  // The message is parented to the owner because this dialog has already closed.
  TMessageBox::Information(parentWidget(),
                           ExchangeTexts::ImportComplete(counts.read, counts.imported));
  return 1;
}
