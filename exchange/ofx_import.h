#pragma once

#include <cstdint>

#include "exchange/import_run.h"
#include "exchange/ofx_reader.h"

namespace ExportUtils {

// The choices of the OFX import dialog that shape the rows.
struct OfxImportOptions {
  uint64_t accountId = 0;                         // the account the statement belongs to
  int transactionIdTarget = kTargetCustomField1;  // TTextTarget 0 to 4, for the bank's id
  int checkNumberTarget = kTargetCustomField3;    // TTextTarget 0 to 4
};

// Turns the records of an OFX statement into rows of the run, in record
// order, marked but for those of records with a problem: an expense out of
// the chosen account, or an income into it, with the bank's transaction id
// and check number sent to their targets (the check number last, so it wins
// where both aim at one text).
void AddOfxRows(const OfxReadResult& file, const OfxImportOptions& options, ImportRun& run);

}  // namespace ExportUtils
