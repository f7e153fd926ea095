#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"
#include "exchange/import_row.h"

namespace dalvo {
class TDataBase;
}

namespace ExportUtils {

// The rows of the import preview: what each cell shows, which columns are
// seen, the marks the user sets, and the test that leaves rows unmarked when
// they repeat transactions the database already holds. The preview dialog
// draws it and turns clicks into its calls; it owns a copy of the rows, so a
// cancelled preview leaves the import's rows as they were.
class ImportPreviewModel {
 public:
  // The grid's columns, in order.
  enum TColumn : int {
    kColumnMark = 0,  // the check mark
    kColumnDescription,
    kColumnDate,
    kColumnSourceAccount,
    kColumnAmountOut,
    kColumnTargetAccount,
    kColumnAmountIn,
    kColumnComment,
    kColumnCategory,
    kColumnFamilyMember,
    kColumnPayee,
    kColumnProject,
    kColumnCustomField1,
    kColumnCustomField2,
    kColumnCustomField3,
    kColumnStatus,
    kColumnCount
  };
  // The icon of a row's kind in the description column.
  enum TRowKind { kKindNone, kKindExpense, kKindIncome, kKindTransfer };

  ImportPreviewModel(const dalvo::TDataBase& db, std::vector<ImportRow> rows);

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const ImportRow& Row(int row) const { return rows_[static_cast<size_t>(row)]; }

  // --- Marks: only marked rows are imported ---
  bool IsMarked(int row) const { return Row(row).Marked(); }
  void SetMarked(int row, bool marked);
  // A click on a row's check-mark cell.
  void ToggleMark(int row) { SetMarked(row, !IsMarked(row)); }
  void SelectAll();
  void ClearAll();
  // One mark per row, in row order, for ImportRun::SetMarks.
  std::vector<uint8_t> Marks() const;

  // Marks every sound row but those that repeat a stored transaction, and
  // returns how many rows those are; a row with a problem stays unmarked
  // and is never taken for a repeat. A row repeats a transaction of the same day and
  // the same two accounts whose amounts agree to 0.0001 on each side the row
  // uses and whose category, family member, payee and project equal those
  // the row names. Each stored transaction stands for one row only (the
  // first that matches it, in row order), so two equal rows against one
  // stored transaction leave one marked. Planned occurrences of schedules
  // never match, nor do rows with names the database does not hold yet.
  // Only transactions the current user sees, from 1 January 1900 to a year
  // after today, are looked at.
  int DetectDuplicates();
  // The stored transaction a row repeats (DetectDuplicates), 0 for none.
  uint64_t DuplicateOf(int row) const;
  // Why a row was taken for a repeat: the day, account, amount and
  // description of the stored transaction; empty for a row that is none.
  QString DuplicateReason(int row) const;
  // The first and last day of the rows (today for none).
  dalvo::ADate FirstDay() const { return firstDay_; }
  dalvo::ADate LastDay() const { return lastDay_; }

  // --- What the grid shows ---
  // The caption of a column (the mark column has none).
  QString Caption(int column) const;
  // The text of a cell: names, dates and amounts as the database formats
  // them (an amount only on a side that has an account); a name that the
  // import will create shows as written in the file.
  // The custom field 2 and status columns show "X" for a set flag and for a
  // status other than cleared. Empty for the mark column.
  QString CellText(int row, int column) const;
  // Whether a cell names a directory item that the import will create.
  bool IsNewName(int row, int column) const;
  // Whether a column is worth showing: some row has text in it. The mark
  // and amount columns are always shown.
  bool IsColumnShown(int column) const;
  TRowKind Kind(int row) const;
  // The group number of a part of a split read from a QIF file, else 0.
  uint64_t GroupNumber(int row) const { return Row(row).transaction.parentId; }

 private:
  const dalvo::TDataBase& db_;
  std::vector<ImportRow> rows_;
  std::vector<uint64_t> duplicateOf_;  // by row, once duplicates were looked for
  dalvo::ADate firstDay_;
  dalvo::ADate lastDay_;
};

}  // namespace ExportUtils
