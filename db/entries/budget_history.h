#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"

namespace dalvo {

class TBudget;

// One period of a budget, built in memory around today and never stored. The
// period walk fills the days, the target and the in-range flag; the budget
// query fills the actual amount and the remainder. The transactions booked
// into a period are not kept with it: TDalvoDB::GetBudgetTransactions lists
// them when they are asked for.
struct TBudgetHistory {
  ADate firstDay;
  ADate lastDay;
  double target = 0;     // the budget's signed amount for the period
  double actual = 0;     // sum of the converted amounts of the transactions
  double remainder = 0;  // target - actual
  uint8_t inRange = 0;   // 1 when the period overlaps the budget's start and end
};

// Contiguous: a budget list holds thousands of budgets of dozens of periods
// each, and a node per period would take more room than the period itself.
using TBudgetHistoryList = std::vector<TBudgetHistory>;

// Upper bound on the periods of each list. Without a start or end day a list
// holds at most 31 periods, but with one the walk runs to that day, which a
// damaged record can put millions of days away. 40000 keeps a daily budget of
// more than a century whole; beyond it the periods nearest today are kept.
inline constexpr size_t kMaxBudgetPeriods = 40000;

// The periods of a budget around a day and the span they cover.
struct TBudgetPeriods {
  TBudgetHistoryList history;   // oldest first, ending with the period of today
  TBudgetHistoryList forecast;  // beginning with the period of today
  ADate earliestDay;            // first day of the oldest period, or the start day
  ADate latestDay;              // last day of the last period, or the end day
};

// Default number of periods of an interval kind: the forecast's length, and
// the history's unless the budget accumulates.
int DefaultPeriodCount(int32_t interval);

// Number of history periods of a budget (depth + 1 when it accumulates).
int HistoryPeriodCount(const TBudget& budget);

// Walks the budget's periods back and forward from today. Both lists hold at
// least one period: the one that holds today.
TBudgetPeriods BuildBudgetPeriods(const TBudget& budget, ADate today);

}  // namespace dalvo
