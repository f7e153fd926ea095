#pragma once

#include <QString>
#include <cstdint>

#include "exchange/import_run.h"
#include "exchange/qif_reader.h"

namespace ExportUtils {

// The choices of the QIF import dialog that shape the rows.
struct QifImportOptions {
  uint64_t accountId = 0;                       // the account the file belongs to
  int checkNumberTarget = kTargetCustomField3;  // TTextTarget 0 to 4
  int payeeTarget = kTargetPayee;               // TTextTarget 0 to 5
  bool skipOpeningBalance = true;
  // The description of a kept opening-balance record; empty: the localised
  // "Opening balance".
  QString openingBalanceText;
};

// Turns the records of a QIF file into rows of the run, in record order,
// marked but for those of records with a problem, and hands it the file's
// category list. An expense goes out of the
// chosen account, an income into it; a transfer goes between it and the
// offered account of the record's name (that side empty when none has it),
// the other side converted at the rate between the two accounts' currencies.
// Categories are looked up under the expense, income or both-kinds root by
// the record's kind; the payee under the payees when it is the payee target.
void AddQifRows(const QifReadResult& file, const QifImportOptions& options, ImportRun& run);

}  // namespace ExportUtils
