#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "services/settings_column.h"
#include "ui/exchange/export_dialog.h"

class QComboBox;
class QLabel;
class TColumnsFrame;

// The CSV and text export: the transactions of one account or of all
// accounts ("<all>") over a period, with the date format, the decimal
// separator, the delimiter (text files only; CSV files use ";"), the
// encoding and which columns in which order. The column choice is kept in
// section "CSV_Export" once OK is pressed.
//
//   TFormExportToCSV dialog(session, mainWindow);
//   dialog.Execute(path, textFlag, encoding);  // true when the file was written
class TFormExportToCSV : public TExportDialog {
  Q_OBJECT

 public:
  TFormExportToCSV(TSession& session, QWidget* owner);

  // Runs the dialog for a file; textFlag 0 CSV, 1 text; encoding 0 ANSI,
  // 1 UTF-16 LE, 2 UTF-16 BE, 3 UTF-8 (others limited to that range);
  // accountId preselects an account (0: "<all>"). False when there is no
  // account, the dialog was cancelled or the file could not be written.
  bool Execute(const QString& file, int textFlag, int encoding, uint64_t accountId = 0);

 private:
  bool OkAllowed() override;

  int mode_ = 0;
  QComboBox* accountBox_;
  QComboBox* dateFormat_;
  QLabel* dateExample_;
  QComboBox* decimal_;
  QLabel* delimiterLabel_ = nullptr;
  QComboBox* delimiter_;
  QComboBox* encoding_;
  TColumnsFrame* columns_;
};
