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
// their OK and Cancel buttons, and the path from a prepared import through
// the preview to the rows stored. OK prepares the import and shows the
// preview; only a confirmed preview closes the dialog, after which Execute
// stores the kept rows in one undo step and reports the counts. A failed
// read or a cancelled preview leaves the database untouched and the dialog
// open.
class TImportDialog : public QDialog {
  Q_OBJECT

 protected:
  TImportDialog(TSession& session, QWidget* owner);

  // Reads the offered accounts; false when there is none (the dialog is
  // then not shown).
  bool LoadAccounts();
  // The id of the account of a combo's line.
  uint64_t AccountAt(int index) const;

  // OK and Cancel at the bottom right of a layout; OK runs OkClicked.
  void AddButtons(QBoxLayout* layout);
  virtual void OkClicked() = 0;

  // Tells why a prepared import cannot go on, or shows its preview; a
  // confirmed preview keeps the run and its marks and closes the dialog.
  void ShowPrepared(TImportPrepared prepared, bool detectDuplicates);
  // After the dialog closed with OK: stores the kept rows and shows the
  // counts. 1, the result of Execute.
  int StoreKept();

  TSession& session_;
  std::vector<dalvo::TAccount> accounts_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

 private:
  std::unique_ptr<ExportUtils::ImportRun> run_;
  std::vector<uint8_t> marks_;
};
