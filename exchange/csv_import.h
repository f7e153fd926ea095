#pragma once

#include <cstdint>
#include <vector>

#include "exchange/import_record.h"
#include "exchange/import_run.h"

namespace ExportUtils {

// Turns the records of a CSV file (CsvRowsToImportInfo) into rows of the
// run, in record order, marked but for those of records with a problem.
//
// Accounts come from the withdraw and target columns, else from an account
// cell of two names joined by ":" (a side that names no account takes the
// default account), else the default account takes the row: an account cell
// naming an existing account makes that account the default for this row and
// every later row. Amounts: a transfer takes debit and credit when both are
// given, else the amount (or -debit, or credit) with the other side converted
// at the rate between the two accounts' currencies; any other row takes the
// absolute amount (or debit, or credit) on its one side. An amount missing
// beside an amount without tax and a tax is worked out from them and counts
// as given. Quantity: as given when above 0, else the amount over a given
// price, else 1; a transfer keeps 1.
void AddCsvRows(const std::vector<ImportTransactionInfo>& records, uint64_t defaultAccountId,
                ImportRun& run);

}  // namespace ExportUtils
