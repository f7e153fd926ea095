#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

#include "db/entries/account.h"
#include "ui/exchange/import_job.h"

class QBoxLayout;
class QComboBox;
class QPushButton;
class TSession;

// What the QIF, OFX and CSV import dialogs share: the accounts they offer,
// the decimal separator of the file's amounts, their OK and Cancel buttons,
// and the path from a prepared import through the preview to the rows
// stored. OK prepares the import and shows the preview; only a confirmed
// preview closes the dialog, after which Execute stores the kept rows in one
// undo step and reports the counts. A failed read or a cancelled preview
// leaves the database untouched and the dialog open.
//
// Amounts are never read with a separator that misreads them: when some
// amounts of the file do not read with the chosen one but all read with the
// other of "." and ",", OK asks whether to use that one before the preview
// (Yes puts it in the field and prepares the import again; with No the
// unreadable amounts stay unticked with their warnings).
class TImportDialog : public QDialog {
  Q_OBJECT

 protected:
  TImportDialog(TSession& session, QWidget* owner);

  // Reads the offered accounts; false when there is none (the dialog is
  // then not shown).
  bool LoadAccounts();
  // The id of the account of a combo's line.
  uint64_t AccountAt(int index) const;

  // OK and Cancel at the bottom right of a layout; OK prepares the import
  // (with a wait cursor) and shows its preview.
  void AddButtons(QBoxLayout* layout);
  // Reads the file with the dialog's choices.
  virtual TImportPrepared Prepare() = 0;
  virtual bool DetectDuplicates() const = 0;

  // Puts in the decimal separator field the other separator when the
  // check's own does not read every amount it counted but the other does.
  void ProposeDecimalSeparator(const ExportUtils::DecimalSeparatorCheck& amounts);

  // After the dialog closed with OK: stores the kept rows and shows the
  // counts. 1, the result of Execute.
  int StoreKept();

  TSession& session_;
  std::vector<dalvo::TAccount> accounts_;
  QComboBox* decimal_ = nullptr;  // made by each dialog
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

 private:
  void OkClicked();
  TImportPrepared PrepareWaiting();
  // Asks the check's question, if it has one; true when the answer put the
  // other separator in the field.
  bool SwitchedDecimalSeparator(const ExportUtils::DecimalSeparatorCheck& amounts);
  // Tells why a prepared import cannot go on, or shows its preview; a
  // confirmed preview keeps the run and its marks and closes the dialog.
  void ShowPrepared(TImportPrepared prepared);

  std::unique_ptr<ExportUtils::ImportRun> run_;
  std::vector<uint8_t> marks_;
};
