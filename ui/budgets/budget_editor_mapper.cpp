/*
 * Converts between a stored budget and the budget editor's widget-free values: Show builds the
 * values from a budget and Store writes edited values back into it. The twin setters keep each
 * include and exclude pair from both being set, and Show calls them in a fixed order. Dates shown
 * default to today's month and are clamped to the pickers' range. Interval and depth are clamped
 * into their list ranges in both directions.
 */
#include "ui/budgets/budget_editor_mapper.h"

#include <algorithm>

#include "services/clamp.h"

// Checking include clears exclude, while clearing include leaves exclude as it is, so through
// these setters both may be clear but never both set.
void BudgetEditorValues::SetIncludeUncleared(bool on) {
  includeUncleared = on;
  if (on) excludeUncleared = false;
}

void BudgetEditorValues::SetExcludeUncleared(bool on) {
  excludeUncleared = on;
  if (on) includeUncleared = false;
}

void BudgetEditorValues::SetIncludeCustom(bool on) {
  includeCustom = on;
  if (on) excludeCustom = false;
}

void BudgetEditorValues::SetExcludeCustom(bool on) {
  excludeCustom = on;
  if (on) includeCustom = false;
}

// Uses ADate's ordering, so a day outside the pickers' range becomes the nearer bound.
dalvo::ADate BudgetEditorMapper::LimitDate(dalvo::ADate day) {
  return std::clamp(day, MinimumDate(), MaximumDate());
}

void BudgetEditorMapper::PrepareNew(dalvo::TBudget& budget, uint64_t currentUserId,
                                    uint64_t defaultCurrency) {
  budget.SetAccess(0, 0, currentUserId);
  budget.interval = dalvo::kIntervalMonth;
  budget.currencyId = defaultCurrency;
}

void BudgetEditorMapper::AddOwnCurrency(std::vector<dalvo::TCurrency>& currencies,
                                        const dalvo::TCurrency* own) {
  // A null pointer or id 0 adds nothing, and an id already listed adds nothing either, so the list
  // never gets a duplicate.
  if (own == nullptr || own->header.id == 0) return;
  for (const dalvo::TCurrency& currency : currencies) {
    if (currency.header.id == own->header.id) return;
  }
  // The "<none>" placeholder stands only for an empty list.
  if (currencies.size() == 1 && currencies.front().header.id == 0) currencies.clear();
  // Appended at the end, so earlier items keep their indexes unless the placeholder was removed;
  // for example, a list holding only the id-0 placeholder with own id 7 becomes just the currency
  // with id 7, at index 0.
  currencies.push_back(*own);
}

int BudgetEditorMapper::CurrencyIndex(const std::vector<dalvo::TCurrency>& currencies,
                                      uint64_t currencyId) {
  // Returns the first match; with no match, or an empty list, it returns 0, which is also the
  // first item's index.
  for (size_t i = 0; i < currencies.size(); ++i) {
    if (currencies[i].header.id == currencyId) return static_cast<int>(i);
  }
  return 0;
}

dalvo::ADate BudgetEditorMapper::FirstOfMonth(dalvo::ADate day) {
  return dalvo::ADate(day.Year(), day.Month(), 1);
}

dalvo::ADate BudgetEditorMapper::LastOfMonth(dalvo::ADate day) {
  // DaysInMonth gives the last day's number, for example 29 for a February in a leap year.
  return dalvo::ADate(day.Year(), day.Month(),
                      static_cast<int16_t>(dalvo::ADate::DaysInMonth(day.Year(), day.Month())));
}

BudgetEditorValues BudgetEditorMapper::Show(const dalvo::TBudget& budget, bool stored,
                                            dalvo::ADate today, int currencyIndex,
                                            const QString& amountText) {
  BudgetEditorValues v;
  // A new budget, or a stored one whose date switch is off, keeps these defaults.
  v.start = FirstOfMonth(today);
  v.end = LastOfMonth(today);
  if (stored) {
    v.hasStart = budget.hasStart != 0;
    // Clamped so that a picker never receives a stored day outside its range.
    if (v.hasStart) v.start = LimitDate(budget.startDay);
    v.hasEnd = budget.hasEnd != 0;
    if (v.hasEnd) v.end = LimitDate(budget.endDay);
    v.name = QString::fromStdU16String(budget.name);
    v.comment = QString::fromStdU16String(budget.comment);
    // Set in this order, each box clearing its twin.
    v.transfers = budget.includeTransfers != 0;
    v.loans = budget.includeLoans != 0;
    // If a stored budget holds both flags of a pair, say includeUncleared 1 and excludeUncleared
    // 1, the second call clears include and only exclude shows.
    v.SetIncludeUncleared(budget.includeUncleared != 0);
    v.SetExcludeUncleared(budget.excludeUncleared != 0);
    v.SetIncludeCustom(budget.includeCustom != 0);
    v.SetExcludeCustom(budget.excludeCustom != 0);
  }
  // Read whether or not the budget is stored, so a new budget shows the interval PrepareNew set.
  v.savings = budget.incomes != 0;
  v.accumulate = budget.accumulate != 0;
  // Depth 1 to 30 maps to items 0 to 29; a depth of 0 or below gives item 0, and a depth of 40
  // gives item 29.
  v.depthIndex = Clamp(budget.depth - 1, 0, 29);
  v.interval = Clamp(budget.interval, 0, 7);
  v.amountText = amountText;
  v.currencyIndex = currencyIndex;
  return v;
}

void BudgetEditorMapper::Store(const BudgetEditorValues& v,
                               const std::vector<dalvo::TCurrency>& currencies, double amount,
                               dalvo::TBudget& budget) {
  budget.amount = amount;
  // An index out of range, such as -1, or 5 with three currencies, stores currency 0.
  budget.currencyId =
      v.currencyIndex >= 0 && static_cast<size_t>(v.currencyIndex) < currencies.size()
          ? currencies[static_cast<size_t>(v.currencyIndex)].header.id
          : 0;
  budget.interval = Clamp(v.interval, 0, 7);
  budget.hasStart = v.hasStart ? 1 : 0;
  // The days are written even when their switch is off; hasStart and hasEnd record whether they
  // apply.
  budget.startDay = v.start;
  budget.hasEnd = v.hasEnd ? 1 : 0;
  budget.endDay = v.end;
  // Accumulate is dropped when the interval is kIntervalNone, even if its box was left checked.
  budget.accumulate = v.accumulate && v.AccumulateEnabled() ? 1 : 0;
  // The reverse of Show's mapping: item 4 stores depth 5.
  budget.depth = Clamp(v.depthIndex, 0, 29) + 1;
  budget.name = v.name.toStdU16String();
  budget.comment = v.comment.toStdU16String();
  budget.incomes = v.savings ? 1 : 0;
  // Set on every store, so with savings clear the budget counts as spending for IsSpendingBudget.
  budget.expenses = 1;
  budget.includeTransfers = v.transfers ? 1 : 0;
  budget.includeLoans = v.loans ? 1 : 0;
  budget.includeUncleared = v.includeUncleared ? 1 : 0;
  budget.excludeUncleared = v.excludeUncleared ? 1 : 0;
  budget.includeCustom = v.includeCustom ? 1 : 0;
  budget.excludeCustom = v.excludeCustom ? 1 : 0;
}
