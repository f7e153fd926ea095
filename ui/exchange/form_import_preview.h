#pragma once

#include <QDialog>
#include <vector>

#include "exchange/import_record.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class TImportPreviewTable;

namespace dalvo {
class TDataBase;
}
namespace ExportUtils {
class ImportPreviewModel;
}

// The preview every import ends in: one row per transaction about to be
// imported, its check mark in the first column, the notes of the reading
// above the grid. "Detect duplicates" leaves the rows that repeat stored
// transactions unmarked and grey. OK keeps the marks in the rows; Cancel
// leaves them as they came (the caller drops them). Its size is kept in
// section "ImportPreview" after every run.
//
//   ExportUtils::ImportPreviewModel rows(db, run.Rows());
//   TFormImportPreview preview(db, this);
//   if (preview.Execute(rows, detectDuplicates, notes)) marks = rows.Marks();
class TFormImportPreview : public QDialog {
  Q_OBJECT

 public:
  TFormImportPreview(dalvo::TDataBase& db, QWidget* owner);

  // Runs the dialog modally over the rows; true after OK.
  bool Execute(ExportUtils::ImportPreviewModel& rows, bool detectDuplicates,
               const std::vector<ExportUtils::ImportWarning>& notes);

  // Fills the dialog without running it (Execute does this first).
  void Prepare(ExportUtils::ImportPreviewModel& rows, bool detectDuplicates,
               const std::vector<ExportUtils::ImportWarning>& notes);
  QTableView* Grid() const { return grid_; }

 private:
  void FitColumns();

  dalvo::TDataBase& db_;
  TImportPreviewTable* table_ = nullptr;
  QPlainTextEdit* notes_;
  QTableView* grid_;
  QPushButton* selectAll_;
  QPushButton* clearAll_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
