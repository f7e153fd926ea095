// The transaction query behind every list of transactions.
#include <algorithm>
#include <utility>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

namespace {

// A transaction of the day range, before it is copied: only the rows that
// pass the filters are copied, but every one of them moves the balance.
struct TRangeRow {
  const TTransaction* entry;
  double convertedAmount;
  bool counted;
};

bool RowOrder(const TRangeRow& a, const TRangeRow& b) {
  if (a.entry->date != b.entry->date) return a.entry->date < b.entry->date;
  return a.entry->header.id < b.entry->header.id;
}

// Checks 1 to 8 of the record test: loan, favourite mark, status, accounts
// and the four classification ids. The tags are tested once they are loaded.
bool PassesRecordTest(const TTransactionQuery& query, const TAccountSelection& accounts,
                      const TClassificationFilter& ids, const TTransaction& t) {
  if (query.loansOnly && t.loanId == 0) return false;
  if (query.filterFavourite && t.customField2 != query.favourite) return false;
  if (query.filterStatus && t.status != query.status) return false;
  if (!accounts.Touches(t)) return false;
  return ids.PassesIds(t);
}

}  // namespace

bool TDalvoDB::GetTransactions(TTransactionQuery query) {
  if (!query.result) return true;
  TTransactions& result = *query.result;
  result.clear();
  if (query.lastDay < query.firstDay) std::swap(query.firstDay, query.lastDay);
  if (query.accounts.empty()) GetAccountIds(query.accounts, true);
  const ADate today = ADate::Today();

  TTransactions planned;
  EnterDueTransactions(query.lastDay, planned);

  const TAccountSelection accounts(*this, query.accounts, query.currency);
  double balance = accounts.InitialBalance();

  // One walk over the stored transactions: rows before the range only add to
  // the opening balance and are never copied (unless kept as uncleared).
  std::vector<TRangeRow> rows;
  auto take = [&](const TTransaction& t) {
    if (t.date > query.lastDay) return;
    const double converted = accounts.ConvertedAmount(t);
    const bool counted = IsCounted(t, today);
    if (t.date < query.firstDay) {
      if (counted) balance += converted;
      const bool keep = query.keepUncleared && t.status == kStatusUncleared && t.date <= today;
      if (!keep) return;
    }
    rows.push_back({&t, converted, counted});
  };
  // The stored ones come from the compact summary, in the same order and with
  // the same arithmetic as take.
  const TTransactionSummary& summary = TransactionSummary();
  std::vector<double> factors;
  std::vector<uint8_t> selected;
  accounts.FactorsBySlot(summary.AccountIds(), factors, selected);
  const int32_t firstDay = query.firstDay.DayNumber();
  const int32_t lastDay = query.lastDay.DayNumber();
  const int32_t todayNumber = today.DayNumber();
  for (const TSummaryRow& row : summary.Rows()) {
    if (row.date > lastDay || !TTransactionSummary::Visible(*this, row)) continue;
    double converted = 0.0;
    if (selected[row.sourceSlot]) converted -= row.paid * factors[row.sourceSlot];
    if (selected[row.targetSlot]) converted += row.received * factors[row.targetSlot];
    const bool counted = row.status != kStatusUncleared || row.date > todayNumber;
    if (row.date < firstDay) {
      if (counted) balance += converted;
      const bool keep =
          query.keepUncleared && row.status == kStatusUncleared && row.date <= todayNumber;
      if (!keep) continue;
    }
    rows.push_back({row.entry, converted, counted});
  }
  for (const TTransaction& p : planned) take(p);
  std::stable_sort(rows.begin(), rows.end(), RowOrder);

  // The running balance follows the selected accounts, including the rows
  // that the filters then leave out.
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  for (const TRangeRow& row : rows) {
    if (row.counted) balance += row.convertedAmount;
    if (!PassesRecordTest(query, accounts, ids, *row.entry)) continue;
    TTransaction& copy = result.emplace_back(*row.entry);
    copy.convertedAmount = row.convertedAmount;
    copy.runningBalance = balance;
  }

  // Planned occurrences came with their texts and tags. The stored rows load
  // theirs in ascending id: texts and tag links were filed close to their
  // transaction's id, so the lookups then walk the pool and the link index
  // forward instead of jumping about them in date order.
  std::vector<TTransaction*> stored;
  for (TTransaction& t : result) {
    if (t.plannedCopy == 0) stored.push_back(&t);
  }
  std::stable_sort(stored.begin(), stored.end(), [](const TTransaction* a, const TTransaction* b) {
    return a->header.id < b->header.id;
  });
  for (TTransaction* t : stored) {
    if (!query.withoutTexts) {
      t->LoadTexts(*this);
    } else if (ids.FiltersTags()) {
      t->LoadTags(*this);
    }
  }
  if (ids.FiltersTags()) {
    for (auto it = result.begin(); it != result.end();) {
      if (!ids.PassesTags(*it)) {
        it = result.erase(it);
        continue;
      }
      ++it;
    }
  }
  return true;
}

ADate TDalvoDB::GetFirstTransactionDay() {
  const ADate today = ADate::Today();
  ADate first = today;
  ForEachVisible<TTransaction>(*this, [&first](const TTransaction& t) {
    if (t.date < first) first = t.date;
  });
  return first;
}

}  // namespace dalvo
