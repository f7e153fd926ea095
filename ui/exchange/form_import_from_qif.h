#pragma once

#include <QString>
#include <cstdint>

#include "ui/exchange/exchange_options.h"
#include "ui/exchange/import_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The QIF import: the account the file belongs to, how to read it (date
// format, decimal separator, encoding) and where its check numbers and payees
// go, whether the opening balance is skipped and duplicates are looked for.
// The decimal separator offered is the stored one, or the other of "." and
// "," when only that one reads every amount of the file. OK reads the file
// and shows the preview; the options are kept in section "QIFImport" once
// the import is confirmed.
//
//   TFormImportFromQIF dialog(session, mainWindow);
//   dialog.Execute(path);  // 1 when rows were imported
class TFormImportFromQIF : public TImportDialog {
  Q_OBJECT

 public:
  TFormImportFromQIF(TSession& session, QWidget* owner);

  // Runs the dialog on a file; accountId preselects an account (0: the
  // first). 0 when there is no account, or the dialog was cancelled.
  int Execute(const QString& file, uint64_t accountId = 0);

  TQifImportOptions Options() const;

 private:
  TImportPrepared Prepare() override;
  bool DetectDuplicates() const override;
  void ShowOptions(const TQifImportOptions& options);

  QString file_;
  QComboBox* accountBox_;
  QComboBox* dateFormat_;
  QLabel* dateExample_;
  QComboBox* checkNum_;
  QComboBox* payee_;
  QComboBox* encoding_;
  QCheckBox* duplicates_;
  QCheckBox* skipOpening_;
};
