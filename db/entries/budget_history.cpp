#include "db/entries/budget_history.h"

#include <algorithm>
#include <limits>

#include "db/entries/budget.h"

namespace dalvo {

namespace {

constexpr int64_t kMinDay = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxDay = std::numeric_limits<int32_t>::max();

// The deepest history the accumulating budgets are edited with; stored depths
// outside 1 to 30 are held to that range.
constexpr int32_t kMinDepth = 1;
constexpr int32_t kMaxDepth = 30;

bool InRange(const TBudget& budget, ADate first, ADate last) {
  return !(budget.hasStart && budget.startDay > last) && !(budget.hasEnd && budget.endDay < first);
}

TBudgetHistory MakePeriod(const TBudget& budget, ADate first, ADate last) {
  TBudgetHistory period;
  period.firstDay = first;
  period.lastDay = last;
  period.target = budget.SignedAmount();
  period.inRange = InRange(budget, first, last) ? 1 : 0;
  return period;
}

}  // namespace

int DefaultPeriodCount(int32_t interval) {
  switch (interval) {
    case kIntervalNone:
      return 1;
    case kIntervalDay:
      return 30;
    case kIntervalMonth:
      return 12;
    default:
      return 4;
  }
}

int HistoryPeriodCount(const TBudget& budget) {
  if (budget.accumulate && budget.interval != kIntervalNone) {
    return std::clamp(budget.depth, kMinDepth, kMaxDepth) + 1;
  }
  return DefaultPeriodCount(budget.interval);
}

// Each walk moves from the period that holds a day to the day just outside
// it; GetPeriod's period always holds the day unless it is the budget's whole
// range, which the stop rules end after one period. The walks stop at the
// ends of the day range and at kMaxBudgetPeriods whatever the record says.
TBudgetPeriods BuildBudgetPeriods(const TBudget& budget, ADate today) {
  TBudgetPeriods periods;
  const size_t historyCount = static_cast<size_t>(HistoryPeriodCount(budget));
  const size_t forecastCount = static_cast<size_t>(DefaultPeriodCount(budget.interval));

  // The history is walked from today backwards and turned round at the end.
  bool historyCut = false;
  int64_t day = today.DayNumber();
  if (!budget.hasStart) periods.history.reserve(historyCount);
  if (!budget.hasEnd) periods.forecast.reserve(forecastCount);
  for (size_t count = 1;; ++count) {
    ADate first, last;
    budget.GetPeriod(ADate(static_cast<int32_t>(day)), first, last);
    periods.history.push_back(MakePeriod(budget, first, last));
    periods.earliestDay = first;
    day = static_cast<int64_t>(first.DayNumber()) - 1;
    if (budget.hasStart ? day < budget.startDay.DayNumber() : count >= historyCount) break;
    if (day < kMinDay) break;
    if (count >= kMaxBudgetPeriods) {
      historyCut = true;
      break;
    }
  }

  std::reverse(periods.history.begin(), periods.history.end());

  bool forecastCut = false;
  day = today.DayNumber();
  for (size_t count = 1;; ++count) {
    ADate first, last;
    budget.GetPeriod(ADate(static_cast<int32_t>(day)), first, last);
    periods.forecast.push_back(MakePeriod(budget, first, last));
    periods.latestDay = last;
    day = static_cast<int64_t>(last.DayNumber()) + 1;
    if (budget.hasEnd ? day > budget.endDay.DayNumber() : count >= forecastCount) break;
    if (day > kMaxDay) break;
    if (count >= kMaxBudgetPeriods) {
      forecastCut = true;
      break;
    }
  }

  // The span follows the start and end days, unless a list was cut short:
  // then it ends where the periods end.
  if (budget.hasStart && !historyCut) periods.earliestDay = budget.startDay;
  if (budget.hasEnd && !forecastCut) periods.latestDay = budget.endDay;
  return periods;
}

}  // namespace dalvo
