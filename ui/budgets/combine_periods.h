#pragma once

// The chart of a group row: the periods of the budgets below it added up
// position by position in the view currency. History lists are matched from
// their current periods backwards, forecast lists from their current periods
// forwards; a period outside its budget's dates adds nothing (in the history
// it still takes its place). Each combined period keeps the days of the
// budget that made it. The last budget taken decides whether the chart is
// one of spending.

#include <cstdint>
#include <functional>
#include <set>

#include "db/entries/budget_history.h"
#include "db/model/entry_lists.h"

struct CombinedPeriods {
  bool spending = false;
  dalvo::TBudgetHistoryList periods;
};

class CombinePeriods {
 public:
  // The factor from a currency into the view currency.
  using TRate = std::function<double(uint64_t currencyId)>;

  // The budgets of the list (in its order) whose id is in ids.
  static CombinedPeriods Of(const dalvo::TBudgets& budgets, const std::set<uint64_t>& ids,
                            bool history, const TRate& rate);
};
