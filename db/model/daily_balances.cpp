// The balance of a set of accounts at the end of every day of a range.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"
#include "db/model/summary_walk.h"

namespace dalvo {

namespace {

bool MoveOrder(const TDayMove& a, const TDayMove& b) {
  if (a.day != b.day) return a.day < b.day;
  return a.id < b.id;
}

}  // namespace

void TDalvoDB::GetDayBalances(std::set<uint64_t> accountIds, uint64_t currency, ADate firstDay,
                              ADate lastDay, TDayBalances& result) {
  result.clear();
  if (lastDay < firstDay) std::swap(firstDay, lastDay);
  if (accountIds.empty()) GetAccountIds(accountIds, true);
  TTransactions planned;
  EnterDueTransactions(lastDay, planned);
  const ADate today = ADate::Today();

  const TAccountSelection accounts(*this, accountIds, currency);
  // The stored transactions come from the compact summary, in the same
  // order and with the same arithmetic as a walk over the table: the ones
  // before the range add to the opening balance, the counted ones of the
  // range are the day's moves.
  const TTransactionSummary& summary = TransactionSummary();
  TSummaryWalk walk(summary, accounts);
  const int32_t todayNumber = today.DayNumber();
  TStoredDayMoves::TKey key{TransactionTableVersion(),
                            CurrentUserId(),
                            firstDay.DayNumber(),
                            lastDay.DayNumber(),
                            todayNumber,
                            accounts.InitialBalance(),
                            walk.Factors(),
                            walk.Masks()};
  if (dayMoves_.key != key) {
    dayMoves_.key.reset();
    dayMoves_.moves.clear();
    dayMoves_.opening =
        walk.Walk(*this, {key.firstDay, key.lastDay, todayNumber, false}, key.initialBalance);
    for (uint32_t i : walk) {
      const TSummaryRow& row = summary.Rows()[i];
      if (row.status == kStatusUncleared && row.date <= todayNumber) continue;
      dayMoves_.moves.push_back({row.date, summary.Id(i), walk.Converted(i), walk.Touches(i)});
    }
    // Kept in order: each call merges its planned moves in, rather than
    // sorting the range's stored ones again.
    std::stable_sort(dayMoves_.moves.begin(), dayMoves_.moves.end(), MoveOrder);
    dayMoves_.key = std::move(key);
  }
  double running = dayMoves_.opening;
  std::vector<TDayMove> plannedMoves;
  for (const TTransaction& p : planned) {
    if (p.date > lastDay || !IsCounted(p, today)) continue;
    const double change = accounts.ConvertedAmount(p);
    if (p.date < firstDay) {
      running += change;
    } else {
      plannedMoves.push_back({p.date.DayNumber(), p.header.id, change, accounts.Touches(p)});
    }
  }
  std::stable_sort(plannedMoves.begin(), plannedMoves.end(), MoveOrder);
  // The order of a stable sort of the stored moves followed by the planned
  // ones: a merge takes from the first range on ties.
  std::vector<TDayMove> moves;
  moves.reserve(dayMoves_.moves.size() + plannedMoves.size());
  std::merge(dayMoves_.moves.begin(), dayMoves_.moves.end(), plannedMoves.begin(),
             plannedMoves.end(), std::back_inserter(moves), MoveOrder);

  // The walk added only the days before the range.
  const double opening = running;
  for (const TDayMove& move : moves) {
    running += move.change;
    TDayBalanceData& day = result[move.day];
    if (move.touched) day.hasTransactions = 1;
    day.balance = running;
    day.cashFlow += move.change;
  }

  // Days without counted transactions carry the balance of the day before.
  double carried = opening;
  for (int64_t d = firstDay.DayNumber(); d <= lastDay.DayNumber(); ++d) {
    const auto [it, inserted] = result.try_emplace(static_cast<int>(d));
    if (inserted) {
      it->second.balance = carried;
    } else {
      carried = it->second.balance;
    }
  }
}

}  // namespace dalvo
