#pragma once

#include <cstdint>
#include <set>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"

namespace dalvo {
class TDataBase;
}

namespace ExportUtils {

// The transactions the export dialogs hand to the writers: those of the
// accounts (empty: every account) from the first to the last day, planned
// occurrences included, in day order, amounts converted into the currency,
// with their texts and tags.
void QueryExportTransactions(dalvo::TDataBase& db, const std::set<uint64_t>& accountIds,
                             uint64_t currencyId, dalvo::ADate firstDay, dalvo::ADate lastDay,
                             dalvo::TTransactions& transactions);

// The balance of an account in its own currency at the end of the day before
// a day: the opening balance of a QIF export whose period begins that day,
// so the period's own transactions are not counted twice.
double BalanceBefore(dalvo::TDataBase& db, uint64_t accountId, dalvo::ADate day);

}  // namespace ExportUtils
