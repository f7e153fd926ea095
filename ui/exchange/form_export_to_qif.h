#pragma once

#include <QString>
#include <cstdint>

#include "ui/exchange/exchange_options.h"
#include "ui/exchange/export_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The QIF export: one account's transactions over a period, the category
// list, or both, with the date format, the source of the check numbers and
// the encoding. The options are kept in section "QIFExport" once OK is
// pressed; OK is off while neither section is ticked.
//
//   TFormExportToQIF dialog(session, mainWindow);
//   dialog.Execute(path, encoding);  // true when the file was written
class TFormExportToQIF : public TExportDialog {
  Q_OBJECT

 public:
  TFormExportToQIF(TSession& session, QWidget* owner);

  // Runs the dialog for a file; encoding 0 ANSI, 1 UTF-16 LE, 2 UTF-16 BE,
  // 3 UTF-8 (others limited to that range); accountId preselects an account
  // (0: the first). False when there is no account, the dialog was cancelled
  // or the file could not be written.
  bool Execute(const QString& file, int encoding, uint64_t accountId = 0);

  TQifExportOptions Options() const;

 private:
  bool OkAllowed() override;
  void UpdateOkButton();

  QComboBox* accountBox_;
  QComboBox* dateFormat_;
  QLabel* dateExample_;
  QComboBox* checkNum_;
  QComboBox* encoding_;
  QCheckBox* exportCategories_;
  QCheckBox* exportTransactions_;
};
