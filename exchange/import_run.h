#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exchange/directory_paths.h"
#include "exchange/import_record.h"
#include "exchange/import_row.h"

namespace dalvo {
class TDataBase;
class TTransaction;
}  // namespace dalvo

namespace ExportUtils {

// One import of a file into the open database, from the rows built out of
// its records to the adding of the rows the user kept.
//
// How a dialog drives it:
//   1. read the file's bytes (LoadImportFile) and hand them to a reader
//      (ReadQif, ReadOfx, or ReadCsv with CsvRowsToImportInfo);
//   2. make a run on the database and let a builder fill it (AddQifRows,
//      AddOfxRows, AddCsvRows): one marked row per record, with the names of
//      categories, payees ... looked up but never created;
//   3. show the rows in an ImportPreviewModel made from Rows(), with its
//      duplicate test when the user asked for it;
//   4. when the user confirms the preview, SetMarks with the model's marks
//      and Execute; when the user cancels, drop the run: the database was
//      never touched.
// Warnings() holds every warning of the reader and of the building, each with
// its file line, for the dialog to show.
//
// For instance, the OK button of the QIF dialog:
//   const ImportFile file = LoadImportFile(path);       // kMissing: no message
//   if (!file.Loaded()) { show "Import failed" and file.error; return; }
//   const QifReadResult read = ReadQif(file.bytes, {dateFormat, decimal, encoding});
//   if (!read.ok) { show "Import failed" and read.error; return; }
//   ImportRun run(db);
//   AddQifRows(read, {account, checkTarget, payeeTarget, skipOpening, {}}, run);
//   ImportPreviewModel preview(db, run.Rows());
//   if (detectDuplicates) preview.DetectDuplicates();
//   ... the preview dialog shows `preview` and the warnings ...
//   if (confirmed) { run.SetMarks(preview.Marks()); counts = run.Execute(); }
// and the result message shows counts.read and counts.imported.
class ImportRun {
 public:
  explicit ImportRun(dalvo::TDataBase& db);

  dalvo::TDataBase& Database() const { return db_; }
  std::vector<ImportRow>& Rows() { return rows_; }
  const std::vector<ImportRow>& Rows() const { return rows_; }
  ImportWarnings& Warnings() { return warnings_; }
  const ImportWarnings& Warnings() const { return warnings_; }

  // Category names (paths) that Execute creates as categories of both kinds
  // whether or not a row uses them: the category list of a QIF file.
  void SetCategoryList(const QStringList& names) { categoryList_ = names; }

  // The marks the user left in the preview, one per row in row order.
  void SetMarks(const std::vector<uint8_t>& marks);

  // The directory item a path names under a root or item: its id when every
  // level exists (0 for an empty path), else 0 with the name kept in
  // pending, to be created by Execute. A path cut to the bounds of
  // DirectoryPathLevels gives a warning on the line.
  uint64_t LookUp(uint64_t parentId, const QString& path, int line,
                  std::optional<PendingName>& pending);
  // Adds the tag a path names to the transaction, or to the pending tags.
  void LookUpTag(const QString& path, int line, ImportRow& row);

  // The first account the import dialogs offer (the visible accounts, in
  // their order) whose name equals the given one without regard to case; 0
  // for none and for an empty name. Accounts are never created.
  uint64_t FindAccountByName(const QString& name);

  struct Counts {
    size_t read = 0;      // rows, marked or not
    size_t imported = 0;  // transactions and split parts stored
  };
  // Opens one undo step of kind import, creates the category list and the
  // missing names of the marked rows, adds the marked plain rows one by one
  // in row order and then each group of split parts as one split (dated and
  // with the status of its last part), in the order of the group numbers.
  Counts Execute();

 private:
  dalvo::TDataBase& db_;
  std::vector<ImportRow> rows_;
  QStringList categoryList_;
  ImportWarnings warnings_;
  DirectoryResolver lookups_;
  std::optional<std::vector<std::pair<QString, uint64_t>>> accounts_;  // upper-case names
};

// Where a text of an imported record goes: the mapping lists of the QIF and
// OFX import dialogs, by item index. kTargetPayee only for the QIF payee.
enum TTextTarget : int {
  kTargetNone = 0,
  kTargetCustomField1 = 1,
  kTargetCustomField3 = 2,
  kTargetDescription = 3,
  kTargetComment = 4,
  kTargetPayee = 5,
};
// Replaces the target text of the transaction by value (kTargetNone and
// kTargetPayee change nothing).
void SetTargetText(dalvo::TTransaction& transaction, int target, const QString& value);

}  // namespace ExportUtils
