/*
 * Two reads for the exporters: one fills a transaction query and lets the database answer it, the
 * other takes a single day's balance from the database's day balances.
 */
#include "exchange/export_queries.h"

#include "db/file/database.h"

namespace ExportUtils {

void QueryExportTransactions(dalvo::TDataBase& db, const std::set<uint64_t>& accountIds,
                             uint64_t currencyId, dalvo::ADate firstDay, dalvo::ADate lastDay,
                             dalvo::TTransactions& transactions) {
  dalvo::TTransactionQuery query;
  query.result = &transactions;
  query.currency = currencyId;
  query.firstDay = firstDay;
  query.lastDay = lastDay;
  query.accounts = accountIds;
  db.GetTransactions(query);
}

// Asks for the balances of just the day before; if the result holds no entry for that day, the
// balance is 0.
double BalanceBefore(dalvo::TDataBase& db, uint64_t accountId, dalvo::ADate day) {
  const dalvo::ADate dayBefore(day.DayNumber() - 1);
  dalvo::TDayBalances balances;
  db.GetDayBalances({accountId}, db.GetAccountCurrency(accountId), dayBefore, dayBefore, balances);
  auto found = balances.find(dayBefore.DayNumber());
  return found != balances.end() ? found->second.balance : 0.0;
}

}  // namespace ExportUtils
