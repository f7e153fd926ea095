/*
 * Checks how budget periods are picked, turned into row figures, windowed for charts and combined
 * across budgets. The helpers build 30-day periods on plain day numbers. A budget's history ends
 * with its current period and its forecast starts with that same period; offsets count from there.
 * ChartWindow and ChooseBudgetPeriods must agree on which periods a chart shows. CombinePeriods
 * adds several budgets' periods position by position, after converting each through a rate for its
 * currency.
 */
#include <gtest/gtest.h>

#include "ui/budgets/budget_row_figures.h"
#include "ui/budgets/chart_window.h"
#include "ui/budgets/combine_periods.h"
#include "ui/reports/chart_plan.h"

namespace {

using dalvo::ADate;
using dalvo::TBudget;
using dalvo::TBudgetHistory;
using dalvo::TBudgetHistoryList;

// Covers days first to first + 29 and sets the remainder as target minus actual. inRange marks
// whether the period lies within the budget's dates.
TBudgetHistory Period(int32_t first, double target, double actual, bool inRange = true) {
  TBudgetHistory period;
  period.firstDay = ADate(first);
  period.lastDay = ADate(first + 29);
  period.target = target;
  period.actual = actual;
  period.remainder = target - actual;
  period.inRange = inRange ? 1 : 0;
  return period;
}

// History: days 0, 30, 60 (current); forecast: 60 (current), 90, 120.
TBudget ThreeByThree(double target) {
  TBudget budget;
  budget.interval = dalvo::kIntervalMonth;
  budget.amount = std::abs(target);
  // Actuals grow as target / 10 × i, so with a target of -500 they are 0, -50 and -100.
  for (int i = 0; i < 3; ++i) budget.history.push_back(Period(i * 30, target, target / 10 * i));
  for (int i = 2; i < 5; ++i) budget.forecast.push_back(Period(i * 30, target, 0));
  // Rows without figures fall back to this whole span, days 0 to 149.
  budget.earliestDay = ADate(0);
  budget.latestDay = ADate(149);
  return budget;
}

// Which period an offset shows, and when a budget has none.
TEST(BudgetPeriodPick, OffsetsWalkTheHistoryAndTheForecast) {
  TBudget budget = ThreeByThree(-500);
  struct Case {
    int offset;
    int32_t first;  // -1: no period
  };
  // Offset 0 is the last history period. Negative offsets walk back through the history, and
  // positive ones walk forward through the forecast beyond its first entry. Any offset beyond
  // either list, the int32 extremes included, gives null.
  for (const Case& c : {Case{0, 60}, Case{-1, 30}, Case{-2, 0}, Case{-3, -1}, Case{1, 90},
                        Case{2, 120}, Case{3, -1}, Case{INT32_MIN, -1}, Case{INT32_MAX, -1}}) {
    SCOPED_TRACE(c.offset);
    const TBudgetHistory* period = BudgetPeriodPick::Pick(budget, c.offset);
    if (c.first < 0) {
      EXPECT_EQ(period, nullptr);
    } else {
      ASSERT_NE(period, nullptr);
      EXPECT_EQ(period->firstDay, ADate(c.first));
    }
  }
  // Without an interval the one period shows whatever the offset.
  budget.interval = dalvo::kIntervalNone;
  EXPECT_EQ(BudgetPeriodPick::Pick(budget, -2)->firstDay, ADate(60));
  EXPECT_EQ(BudgetPeriodPick::Pick(budget, 5)->firstDay, ADate(60));
}

TEST(BudgetRowFigures, SignsAndProgressOfBothKinds) {
  // Spending 500, 300 spent: 500 / 300 / 200 / 0.6; at 0.8 into the view
  // currency.
  TBudget spending = ThreeByThree(-500);
  spending.history.back() = Period(60, -500, -300);
  // Spending figures are shown as magnitudes: 500 target, 300 actual, remainder 200, progress 300
  // / 500 = 0.6. The group values scale target and remainder by 0.8, giving 400 and 160.
  BudgetRowFigures row = BudgetRowFigures::Of(spending, 0, 0.8);
  EXPECT_TRUE(row.hasFigures);
  EXPECT_TRUE(row.spending);
  EXPECT_DOUBLE_EQ(row.target, 500);
  EXPECT_DOUBLE_EQ(row.actual, 300);
  EXPECT_DOUBLE_EQ(row.remainder, 200);
  EXPECT_DOUBLE_EQ(row.progress, 0.6);
  EXPECT_DOUBLE_EQ(row.groupTarget, 400);
  EXPECT_DOUBLE_EQ(row.groupRemainder, 160);
  EXPECT_EQ(row.first, ADate(60));

  // A savings target of 1000 with a net sum of 600: 1000 / 600 / -400 / 0.6.
  TBudget savings = ThreeByThree(1000);
  savings.incomes = 1;
  savings.history.back() = Period(60, 1000, 600);
  row = BudgetRowFigures::Of(savings, 0, 1);
  EXPECT_FALSE(row.spending);
  EXPECT_DOUBLE_EQ(row.target, 1000);
  EXPECT_DOUBLE_EQ(row.actual, 600);
  // For savings the remainder is actual minus target, 600 - 1000 = -400, while progress is still
  // 600 / 1000.
  EXPECT_DOUBLE_EQ(row.remainder, -400);
  EXPECT_DOUBLE_EQ(row.progress, 0.6);

  // A target of 0 gives progress 0.
  savings.history.back() = Period(60, 0, 50);
  // A zero target gives progress 0 rather than a division by zero.
  EXPECT_DOUBLE_EQ(BudgetRowFigures::Of(savings, 0, 1).progress, 0);
}

// Beyond the lists, or outside the budget's dates: no figures, the interval
// spanning the budget's whole range.
TEST(BudgetRowFigures, WithoutFiguresTheWholeSpan) {
  TBudget budget = ThreeByThree(-500);
  budget.history.front().inRange = 0;
  // Offset -2 reaches the first history period, now out of range; -3 and 3 fall outside the lists.
  // All three give no figures and the span of days 0 to 149.
  for (int offset : {-2, -3, 3}) {
    SCOPED_TRACE(offset);
    const BudgetRowFigures row = BudgetRowFigures::Of(budget, offset, 1);
    EXPECT_FALSE(row.hasFigures);
    EXPECT_EQ(row.first, ADate(0));
    EXPECT_EQ(row.last, ADate(149));
    EXPECT_EQ(row.groupTarget, 0);
  }
}

// Builds count periods 30 days apart and marks the listed indexes as out of range.
TBudgetHistoryList Periods(int count, std::initializer_list<int> outOfRange = {}) {
  TBudgetHistoryList periods;
  for (int i = 0; i < count; ++i) {
    bool in = true;
    for (int out : outOfRange) in = in && out != i;
    periods.push_back(Period(i * 30, 100, 10, in));
  }
  return periods;
}

std::vector<int> Indexes(const TBudgetHistoryList& periods, int depth, bool history) {
  std::vector<int> indexes;
  for (const ChartWindowPeriod& p : ChartWindow::Of(periods, depth, history)) {
    indexes.push_back(p.index);
  }
  return indexes;
}

// The chart and the menu of periods offer the same window.
TEST(ChartWindow, TheLastOrFirstDepthPlusOnePeriodsInRange) {
  EXPECT_EQ(Indexes(Periods(10), 3, true), (std::vector<int>{6, 7, 8, 9}));
  EXPECT_EQ(Indexes(Periods(10), 3, false), (std::vector<int>{0, 1, 2, 3}));
  // With a depth larger than the list, every period is taken.
  EXPECT_EQ(Indexes(Periods(5), 30, true), (std::vector<int>{0, 1, 2, 3, 4}));
  // An out-of-range period is dropped, and no earlier period replaces it, which leaves three.
  EXPECT_EQ(Indexes(Periods(10, {7}), 3, true), (std::vector<int>{6, 8, 9}));
  EXPECT_EQ(Indexes(Periods(0), 7, true), std::vector<int>{});
  for (bool history : {true, false}) {
    const TBudgetHistoryList periods = Periods(12, {1, 10});
    const auto chart = ChooseBudgetPeriods(periods, 7, history);
    const auto window = ChartWindow::Of(periods, 7, history);
    ASSERT_EQ(chart.size(), window.size());
    // Both functions must return the same period objects, one for one.
    for (size_t i = 0; i < chart.size(); ++i) EXPECT_EQ(chart[i], window[i].period);
  }
}

TBudget WithPeriods(uint64_t id, uint64_t currency, bool spending, TBudgetHistoryList history,
                    TBudgetHistoryList forecast) {
  TBudget budget;
  budget.header.id = id;
  budget.currencyId = currency;
  budget.incomes = spending ? 0 : 1;
  budget.history = std::move(history);
  budget.forecast = std::move(forecast);
  return budget;
}

// Matched by position from the current periods, converted, the last budget
// deciding the kind; periods outside the dates add nothing.
TEST(CombinePeriods, AddsPositionByPosition) {
  dalvo::TBudgets budgets;
  budgets.push_back(WithPeriods(1, 10, true, {Period(0, -100, -50), Period(30, -100, -70)},
                                {Period(30, -100, -70), Period(60, -100, 0)}));
  budgets.push_back(WithPeriods(
      2, 20, false, {Period(-30, 200, 20), Period(0, 200, 40, false), Period(30, 200, 60)},
      {Period(30, 200, 60), Period(60, 200, 0, false), Period(90, 200, 0)}));
  budgets.push_back(WithPeriods(3, 10, true, {Period(30, -1, -1)}, {Period(30, -1, -1)}));
  const auto rate = [](uint64_t currency) { return currency == 20 ? 0.5 : 1.0; };

  // History lines up from the end, so budget 2's day -30 period has no partner. The last position
  // adds -70 and 0.5 × 60 into an actual of -40.
  const CombinedPeriods history = CombinePeriods::Of(budgets, {1, 2}, true, rate);
  EXPECT_FALSE(history.spending);
  ASSERT_EQ(history.periods.size(), 3u);
  auto it = history.periods.begin();
  EXPECT_EQ(it->firstDay, ADate(-30));
  EXPECT_DOUBLE_EQ(it->target, 100);  // budget 2 alone
  ++it;
  EXPECT_DOUBLE_EQ(it->target, -100);  // budget 2's period is outside its dates
  EXPECT_EQ(it->firstDay, ADate(0));
  ++it;
  EXPECT_DOUBLE_EQ(it->target, 0);  // -100 + 0.5 × 200
  EXPECT_DOUBLE_EQ(it->actual, -40);
  EXPECT_EQ(it->inRange, 1);

  // The forecast lines up from its first, current period. Position 1 pairs budget 1's -100 with
  // budget 2's out-of-range period. Position 2 holds budget 2's day 90 period alone, converted to
  // 100.
  const CombinedPeriods forecast = CombinePeriods::Of(budgets, {1, 2}, false, rate);
  ASSERT_EQ(forecast.periods.size(), 3u);
  EXPECT_DOUBLE_EQ(std::next(forecast.periods.begin(), 1)->target, -100);
  EXPECT_DOUBLE_EQ(std::next(forecast.periods.begin(), 2)->target, 100);
  // Budget 3 is a spending budget, so with it last the combination is spending. An empty id list
  // gives no periods.
  EXPECT_TRUE(CombinePeriods::Of(budgets, {1, 3}, true, rate).spending);
  EXPECT_TRUE(CombinePeriods::Of(budgets, {}, true, rate).periods.empty());
}

}  // namespace
