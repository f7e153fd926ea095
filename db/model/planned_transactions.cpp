// The scheduler page's list of scheduled transactions.
#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

bool TDalvoDB::GetPlannedTransactions(TPlannedTransactionQuery query) {
  if (!query.result) return true;
  // The query is a copy, so filling its empty account set here leaves the caller's record as it
  // was.
  if (query.accounts.empty()) GetAccountIds(query.accounts, true);
  const ADate today = ADate::Today();
  {
    // With today as the limit nothing planned comes back.
    TTransactions none;
    EnterDueTransactions(today, none);
  }

  TScheduledTransactions schedules;
  GetScheduledTransactionList(schedules);
  const TAccountSelection accounts(*this, query.accounts, query.currency);
  const TClassificationFilter ids = TClassificationFilter::Of(*this, query);
  for (TScheduledTransaction& schedule : schedules) {
    // The favourite, status, account and id checks drop a schedule before its texts are loaded.
    // The tag check runs only after LoadTexts.
    if (query.filterFavourite && schedule.customField2 != query.favourite) continue;
    if (query.filterStatus && schedule.status != query.status) continue;
    if (!accounts.Touches(schedule) || !ids.PassesIds(schedule)) continue;
    schedule.LoadTexts(*this);
    if (!ids.PassesTags(schedule)) continue;

    const std::optional<ADate> next =
        PlannedListDay(*this, schedule.rule, today, query.filterActivity, query.active);
    // Nothing comes back only when the activity switch excludes the schedule. A kept schedule with
    // no occurrence in the horizon still gets a row dated day 0.
    if (!next) continue;

    TTransaction& row = query.result->emplace_back();
    schedule.CopyTo(row);
    row.date = *next;
    // Each row gets a fresh id from NewId and is marked as a planned copy. Its running balance is
    // set to 0, not computed.
    row.header.id = NewId();
    row.plannedCopy = 1;
    row.convertedAmount = accounts.ConvertedAmount(row);
    row.runningBalance = 0.0;
  }
  return true;
}

}  // namespace dalvo
