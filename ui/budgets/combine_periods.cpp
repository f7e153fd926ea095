/*
 * Adds up the history or forecast periods of chosen budgets, position by position, into one list
 * in the view currency.
 */
#include "ui/budgets/combine_periods.h"

#include <iterator>
#include <vector>

#include "ui/budgets/budget_row_figures.h"

namespace {

// Starts a combined element from one budget's period: it takes that period's days and rate-scaled
// amounts, and is marked in range.
dalvo::TBudgetHistory Converted(const dalvo::TBudgetHistory& period, double rate) {
  dalvo::TBudgetHistory element;
  element.firstDay = period.firstDay;
  element.lastDay = period.lastDay;
  element.target = rate * period.target;
  element.actual = rate * period.actual;
  element.remainder = rate * period.remainder;
  element.inRange = 1;
  return element;
}

void Add(dalvo::TBudgetHistory& element, const dalvo::TBudgetHistory& period, double rate) {
  element.target += rate * period.target;
  element.actual += rate * period.actual;
  element.remainder += rate * period.remainder;
}

}  // namespace

CombinedPeriods CombinePeriods::Of(const dalvo::TBudgets& budgets, const std::set<uint64_t>& ids,
                                   bool history, const TRate& rate) {
  CombinedPeriods result;
  std::vector<dalvo::TBudgetHistory> combined;
  for (const dalvo::TBudget& budget : budgets) {
    if (ids.count(budget.header.id) == 0) continue;
    // Overwritten by each matching budget, so the last one in the list decides.
    result.spending = IsSpendingBudget(budget);
    // Without a rate function, every factor is 1.
    const double factor = rate ? rate(budget.currencyId) : 1.0;
    if (history) {
      // The cursor runs from after the last element towards the front; once
      // it stands before the first one, periods are put in front.
      size_t cursor = combined.size();
      // Example: the combined list holds 3 elements and a budget has 5 history periods. Its last
      // three add into elements 2, 1 and 0, and its first two are inserted at the front, later one
      // first, so they end up in list order.
      for (auto it = budget.history.rbegin(); it != budget.history.rend(); ++it) {
        if (cursor == 0) {
          if (it->inRange != 0) combined.insert(combined.begin(), Converted(*it, factor));
        } else {
          --cursor;
          if (it->inRange != 0) Add(combined[cursor], *it, factor);
        }
      }
    } else {
      // Forecast lists align from the start. The cursor walks the combined list, and past its end
      // in-range periods are appended while out-of-range ones are dropped without taking a place.
      size_t cursor = 0;
      for (const dalvo::TBudgetHistory& period : budget.forecast) {
        if (cursor == combined.size()) {
          if (period.inRange != 0) {
            combined.push_back(Converted(period, factor));
            cursor = combined.size();
          }
        } else {
          if (period.inRange != 0) Add(combined[cursor], period, factor);
          ++cursor;
        }
      }
    }
  }
  // Moves the combined elements into the result's list type.
  for (dalvo::TBudgetHistory& element : combined) result.periods.push_back(std::move(element));
  return result;
}
