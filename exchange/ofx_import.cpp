/*
 * Turns each OFX record into an ImportRow of the run, after adding the file's warnings to the
 * run's. The record's kind picks the side and the category root, and amounts are stored unsigned,
 * so only the side carries the sign.
 */
#include "exchange/ofx_import.h"

#include <cmath>

#include "db/file/database.h"

namespace ExportUtils {

void AddOfxRows(const OfxReadResult& file, const OfxImportOptions& options, ImportRun& run) {
  using dalvo::TCategory;
  run.Warnings().Append(file.warnings);
  for (const ImportTransactionInfo& record : file.records) {
    ImportRow row;
    row.line = record.line;
    row.problem = record.problem;
    dalvo::TTransaction& t = row.transaction;
    // A record that Sound() rejects still becomes a row, only unmarked.
    t.importFlag = record.Sound() ? 1 : 0;
    t.description = record.description.toStdU16String();
    t.comment = record.comment.toStdU16String();
    t.date = dalvo::ADate(record.date);
    t.quantity = 1.0;
    SetTargetText(t, options.transactionIdTarget, record.transactionId);
    SetTargetText(t, options.checkNumberTarget, record.checkNumber);
    if (record.kind == 0) {
      t.categoryId =
          run.LookUp(TCategory::kRootExpense, record.categoryPath, record.line, row.category);
      t.sourceAccountId = options.accountId;
      // A kind 0 record of -12.50 pays 12.50 out of the chosen account.
      t.amountPaid = std::fabs(record.amount);
    } else if (record.kind == 1) {
      t.categoryId =
          run.LookUp(TCategory::kRootIncome, record.categoryPath, record.line, row.category);
      t.targetAccountId = options.accountId;
      t.amountReceived = std::fabs(record.amount);
    }
    run.Rows().push_back(std::move(row));
  }
}

}  // namespace ExportUtils
