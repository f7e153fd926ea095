#pragma once

#include <QString>
#include <cstdint>

#include "ui/exchange/exchange_options.h"
#include "ui/exchange/import_dialog.h"

class QCheckBox;
class QComboBox;

// The OFX import: the account that receives a bank or card statement, the
// decimal separator and encoding of the file, where the bank's transaction id
// and each check number go, and whether duplicates are looked for. The
// decimal separator offered is the stored one, or the other of "." and ","
// when only that one reads every amount of the statement. OK reads the
// statement and shows the preview; the options are kept in section
// "OFXImport" once the import is confirmed.
//
//   TFormImportFromOFX dialog(session, mainWindow);
//   dialog.Execute(path);  // true when rows were imported
class TFormImportFromOFX : public TImportDialog {
  Q_OBJECT

 public:
  TFormImportFromOFX(TSession& session, QWidget* owner);

  // Runs the dialog on a file; accountId preselects an account (0: the
  // first). False when there is no account, or the dialog was cancelled.
  bool Execute(const QString& file, uint64_t accountId = 0);

  TOfxImportOptions Options() const;

 private:
  TImportPrepared Prepare() override;
  bool DetectDuplicates() const override;
  void ShowOptions(const TOfxImportOptions& options);

  QString file_;
  QComboBox* accountBox_;
  QComboBox* transactionId_;
  QComboBox* checkNum_;
  QComboBox* encoding_;
  QCheckBox* duplicates_;
};
