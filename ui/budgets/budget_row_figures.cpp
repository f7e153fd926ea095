/*
 * Picks the budget period that the page's offset names and turns it into the signed figures of a
 * budget row. Pick draws on history for the current and past periods and on forecast for later
 * ones. Of needs the picked period to be in range; it flips signs for spending budgets so that
 * targets read positive, then scales the figures by the rate for the group sums.
 */
#include "ui/budgets/budget_row_figures.h"

#include <iterator>

bool IsSpendingBudget(const dalvo::TBudget& budget) {
  return budget.expenses != 0 && budget.incomes == 0;
}

const dalvo::TBudgetHistory* BudgetPeriodPick::Pick(const dalvo::TBudget& budget, int offset) {
  if (offset == 0 || budget.interval == dalvo::kIntervalNone) {
    return budget.history.empty() ? nullptr : &budget.history.back();
  }
  if (offset < 0) {
    // -1 is the period before the current one, the last but one.
    const int64_t back = -int64_t{offset};
    // Offset -1 needs at least two history periods and returns the last but one; with only one
    // period it gives null.
    if (static_cast<int64_t>(budget.history.size()) < 1 + back) return nullptr;
    return &*std::prev(budget.history.end(), 1 + back);
  }
  // Offset 2 returns the third forecast period and needs at least three of them.
  if (static_cast<int64_t>(budget.forecast.size()) < int64_t{offset} + 1) return nullptr;
  return &*std::next(budget.forecast.begin(), offset);
}

bool BudgetPeriodPick::HasFigures(const dalvo::TBudget& budget, int offset) {
  const dalvo::TBudgetHistory* period = Pick(budget, offset);
  return period != nullptr && period->inRange != 0;
}

BudgetRowFigures BudgetRowFigures::Of(const dalvo::TBudget& budget, int offset, double rate) {
  BudgetRowFigures row;
  row.spending = IsSpendingBudget(budget);
  const dalvo::TBudgetHistory* period = BudgetPeriodPick::Pick(budget, offset);
  row.hasFigures = period != nullptr && period->inRange != 0;
  if (!row.hasFigures) {
    row.first = budget.earliestDay;
    row.last = budget.latestDay;
    return row;
  }
  // For a spending budget with target -100 and actual -80, the row shows target 100, actual 80 and
  // progress 0.8.
  const double s = row.spending ? -1.0 : 1.0;
  const double p = period->target;
  const double a = period->actual;
  const double r = period->remainder;
  row.first = period->firstDay;
  row.last = period->lastDay;
  row.target = s * p;
  row.actual = s * a;
  // Negated for both kinds of budget, unlike target and actual.
  row.remainder = -r;
  row.progress = p == 0 ? 0.0 : a / p;
  row.groupTarget = rate * row.target;
  row.groupActual = rate * row.actual;
  row.groupRemainder = rate * row.remainder;
  return row;
}
