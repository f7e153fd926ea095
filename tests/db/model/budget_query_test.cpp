/*
 * Tests GetBudgets and GetBudgetTransactions against a store built around a fixed today. The
 * fixture makes two euro accounts, adds budgets through AddBudget, runs a query through Run, and
 * reads the history periods up to today and the forecast periods from today's period on.
 * AddSpending supplies a set of expenses, an income, a transfer and uncleared items whose ids the
 * tests use. Booked lists the transactions a period booked and is only asked after Run has
 * produced the budget with its periods. The tests cover carried remainders and progress, which
 * transactions a budget's switches and filter links let in, query filters, and whether budgets
 * asked together book the same sums as when asked alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::IdsOf;
using testing::Tx;

// Today is 2023-11-14; days are given in the months around it.
int32_t Day(int month, int day, int year = 2023) {
  // ADate takes a zero-based month, hence month - 1. The result is the day number that On and
  // EveryDays are given.
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day))
      .DayNumber();
}

class BudgetQueryTest : public testing::QueryTest {
 protected:
  // other is created by its member initializer before this body runs, so it is added before euro.
  BudgetQueryTest() { euro = build.Account(u"Euro", eur); }

  // A monthly expense budget of `amount` euros (depth 5).
  uint64_t AddBudget(double amount, bool accumulate,
                     const std::function<void(TBudget&)>& change = {}) {
    auto b = std::make_unique<TBudget>();
    b->name = u"Budget";
    b->currencyId = eur;
    b->amount = amount;
    b->interval = kIntervalMonth;
    b->accumulate = accumulate ? 1 : 0;
    // The change callback runs after every default is set, so a case can override the interval,
    // the kind switches or the filters.
    if (change) change(*b);
    return build.Add(std::move(b));
  }

  // The query writes into the local result through its pointer, and GetBudgets must return true.
  TBudgets Run(const std::function<void(TBudgetQuery&)>& set = {}) {
    TBudgets result;
    TBudgetQuery query;
    query.result = &result;
    if (set) set(query);
    EXPECT_TRUE(db.GetBudgets(query));
    return result;
  }

  // The spending of the examples: October to December around today.
  void AddSpending() {
    Add(Tx().From(euro, 30).On(Day(6, 10)));
    nov5 = Add(Tx().From(euro, 40).On(Day(11, 5)));
    Add(Tx().To(euro, 50).On(Day(11, 6)));                            // an income
    Add(Tx().From(euro, 15).To(other, 15).On(Day(11, 7)));            // a transfer
    Add(Tx().From(euro, 9).On(Day(10, 2)).Status(kStatusUncleared));  // past, uncleared
    nov14 = Add(Tx().From(euro, 10).On(Day(11, 14)));
    nov20 = Add(Tx().From(euro, 20).On(Day(11, 20)).Status(kStatusUncleared));
    dec3 = Add(Tx().From(euro, 5).On(Day(12, 3)));
  }

  // Takes the targets of the first count periods, or fewer if the list is shorter.
  static std::vector<double> Planned(const TBudgetHistoryList& periods, size_t count) {
    std::vector<double> values;
    for (auto it = periods.begin(); it != periods.end() && values.size() < count; ++it) {
      values.push_back(it->target);
    }
    return values;
  }

  // The transactions booked into the period at a position of the history
  // or of the forecast, as the page lists them when they are asked for.
  TTransactions Booked(const TBudget& budget, bool history, size_t index) {
    TTransactions list;
    EXPECT_TRUE(db.GetBudgetTransactions(budget, history, index, list));
    return list;
  }
  std::vector<uint64_t> BookedIds(const TBudget& budget, bool history, size_t index) {
    return IdsOf(Booked(budget, history, index));
  }
  // Expects a non-empty list, since size() - 1 on an empty one does not name a period.
  static size_t Last(const TBudgetHistoryList& periods) { return periods.size() - 1; }

  uint64_t euro = 0;
  uint64_t other = build.Account(u"Other", eur);
  uint64_t nov5 = 0, nov14 = 0, nov20 = 0, dec3 = 0;
};

TEST_F(BudgetQueryTest, AccumulatingExpenseBudgetCarriesRemaindersAndTracksProgress) {
  AddSpending();
  const uint64_t id = AddBudget(100, true);
  const TBudgets budgets = Run();
  ASSERT_EQ(IdsOf(budgets), std::vector<uint64_t>{id});
  const TBudget& budget = budgets.front();

  // History: June to November; June spent 30 of 100, so July plans 170.
  ASSERT_EQ(budget.history.size(), 6u);
  // Each accumulating target adds the previous remainder to -100. June's -100 spent only 30,
  // leaving -70, so July plans -170. July to October book nothing, since the October expense is
  // uncleared, and each adds another -100.
  EXPECT_EQ(Planned(budget.history, 6), (std::vector<double>{-100, -170, -270, -370, -470, -570}));
  const TBudgetHistory& june = budget.history.front();
  EXPECT_EQ(june.actual, -30);
  EXPECT_EQ(june.remainder, -70);
  const TBudgetHistory& november = budget.history.back();
  // November's actual is -50, from nov5 and nov14. The income, the transfer and the uncleared
  // nov20 stay out, leaving -570 + 50 = -520.
  EXPECT_EQ(november.actual, -50);
  EXPECT_EQ(november.remainder, -520);
  const TTransactions booked = Booked(budget, true, Last(budget.history));
  EXPECT_EQ(IdsOf(booked), (std::vector<uint64_t>{nov5, nov14}));
  const TTransaction& first = booked.front();
  const TTransaction& second = booked.back();
  EXPECT_EQ(first.convertedAmount, -40);
  // progressShare is the running spend over the target's size: 40 of 570, then 40 + 10 = 50 of
  // 570. progressDifference is what remains after each, 530 and then 520.
  EXPECT_DOUBLE_EQ(first.progressShare, 40.0 / 570);
  EXPECT_EQ(first.progressDifference, 530);
  EXPECT_DOUBLE_EQ(second.progressShare, 50.0 / 570);
  EXPECT_EQ(second.progressDifference, 520);

  // Forecast: November again (with the later uncleared expense), then on.
  ASSERT_EQ(budget.forecast.size(), 12u);
  const TBudgetHistory& current = budget.forecast.front();
  // The forecast's November also books the uncleared nov20, dated after today, giving -70 spent
  // and -500 remaining. December then plans -100 + -500 = -600 and spends 5.
  EXPECT_EQ(BookedIds(budget, false, 0), (std::vector<uint64_t>{nov5, nov14, nov20}));
  EXPECT_EQ(current.target, -570);
  EXPECT_EQ(current.remainder, -500);
  const TBudgetHistory& december = *std::next(budget.forecast.begin());
  EXPECT_EQ(BookedIds(budget, false, 1), std::vector<uint64_t>{dec3});
  EXPECT_EQ(december.target, -600);
  EXPECT_EQ(december.remainder, -595);

  // A period with nothing booked, and a position beyond the list.
  EXPECT_TRUE(BookedIds(budget, true, 1).empty());
  TTransactions none;
  EXPECT_FALSE(db.GetBudgetTransactions(budget, false, budget.forecast.size(), none));
  EXPECT_TRUE(none.empty());
}

TEST_F(BudgetQueryTest, WithoutAccumulationEveryPeriodPlansTheTarget) {
  AddSpending();
  AddBudget(100, false);
  const TBudget budget = Run().front();
  // Without accumulation each target stays -100. November's remainder is therefore -100 + 50 in
  // the history, and -100 + 70 once the forecast adds nov20.
  EXPECT_EQ(Planned(budget.history, 6), std::vector<double>(6, -100));
  EXPECT_EQ(budget.history.back().remainder, -50);
  EXPECT_EQ(budget.forecast.front().remainder, -30);
}

TEST_F(BudgetQueryTest, SwitchesAndFilterLinksChooseTheTransactions) {
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  // These are seven November expenses from before today, each differing in one trait, so each
  // case's list shows which traits the budget lets in.
  const uint64_t plain = Add(Tx().From(euro, 1).On(Day(11, 1)));
  const uint64_t uncleared = Add(Tx().From(euro, 2).On(Day(11, 2)).Status(kStatusUncleared));
  const uint64_t transfer = Add(Tx().From(euro, 3).To(other, 3).On(Day(11, 3)));
  const uint64_t tagged = Add(Tx().From(euro, 4).On(Day(11, 4)).Tags({tag}));
  const uint64_t fromOther = Add(Tx().From(other, 5).On(Day(11, 5)));
  const uint64_t loan = Add(Tx().From(euro, 6).On(Day(11, 6)).Loan(1, 6));
  const uint64_t marked = Add(Tx().From(euro, 7).On(Day(11, 7)).Marked());

  auto link = [](uint64_t item, uint8_t kind, uint8_t exclude) {
    TBudgetFilter f;
    f.itemId = item;
    f.kind = kind;
    f.exclude = exclude;
    return f;
  };
  struct Case {
    const char* label;
    std::function<void(TBudget&)> change;
    std::vector<uint64_t> booked;
  };
  // Read from the cases: by default, uncleared items, transfers and loans stay out.
  // includeUncleared books only the uncleared one rather than adding it. includeTransfers and
  // includeLoans each add their own kind. includeCustom keeps only the marked item and
  // excludeCustom only the unmarked ones. A link of kind 6 leaves the default list as it was.
  const std::vector<Case> cases = {
      {"defaults", {}, {plain, tagged, fromOther, marked}},
      {"uncleared only", [](TBudget& b) { b.includeUncleared = 1; }, {uncleared}},
      {"transfers",
       [](TBudget& b) { b.includeTransfers = 1; },
       {plain, transfer, tagged, fromOther, marked}},
      {"loans", [](TBudget& b) { b.includeLoans = 1; }, {plain, tagged, fromOther, loan, marked}},
      {"marked only", [](TBudget& b) { b.includeCustom = 1; }, {marked}},
      {"unmarked only", [](TBudget& b) { b.excludeCustom = 1; }, {plain, tagged, fromOther}},
      {"include an account",
       [&](TBudget& b) { b.filters = {link(other, TBudgetFilter::kAccount, 0)}; },
       {fromOther}},
      {"exclude an account",
       [&](TBudget& b) { b.filters = {link(other, TBudgetFilter::kAccount, 1)}; },
       {plain, tagged, marked}},
      {"exclude a tag",
       [&](TBudget& b) { b.filters = {link(tag, TBudgetFilter::kTag, 1)}; },
       {plain, fromOther, marked}},
      {"a link of an unknown kind",
       [&](TBudget& b) { b.filters = {link(tag, 6, 0)}; },
       {plain, tagged, fromOther, marked}},
  };
  for (const Case& c : cases) {
    // Each case adds a new budget and asks only for it by id, so budgets from earlier cases do not
    // enter the result.
    const uint64_t id = AddBudget(100, false, c.change);
    const TBudgets budgets = Run([id](TBudgetQuery& q) { q.budgetId = id; });
    ASSERT_EQ(budgets.size(), 1u) << c.label;
    const TBudget& budget = budgets.front();
    EXPECT_EQ(BookedIds(budget, true, Last(budget.history)), c.booked) << c.label;
    // The period's actual must equal the sum of the converted amounts of exactly the booked
    // transactions.
    double actual = 0;
    for (const TTransaction& t : Booked(budget, true, Last(budget.history)))
      actual += t.convertedAmount;
    EXPECT_EQ(budget.history.back().actual, actual) << c.label;
  }
}

// Budgets whose queries differ (their days, their filters) share one list
// of planned occurrences: each books the same sums as when asked alone.
TEST_F(BudgetQueryTest, BudgetsAskedTogetherBookThePlannedOccurrencesOfTheirOwnDays) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootBudgetCategories);
  AddSpending();
  // A weekly food expense from October 1 and a three-day expense from September 15 keep occurring
  // past today, so every budget has planned occurrences in its later forecast periods.
  AddSchedule(EveryDays(Day(10, 1), 7), Tx().From(euro, 10).Category(food));
  AddSchedule(EveryDays(Day(9, 15), 3), Tx().From(euro, 1));
  TBudgetFilter onlyFood;
  onlyFood.itemId = food;
  onlyFood.kind = TBudgetFilter::kCategory;
  // The four budgets differ in interval, accumulation and a category filter, so their queries ask
  // for different days and transactions.
  const std::vector<uint64_t> ids = {
      AddBudget(100, false),
      AddBudget(100, true, [](TBudget& b) { b.interval = kIntervalWeek; }),
      AddBudget(100, false, [&](TBudget& b) { b.filters = {onlyFood}; }),
      AddBudget(100, false, [](TBudget& b) { b.interval = kIntervalDay; }),
  };
  Run();  // enters what is due, so every run below sees the same store
  auto actuals = [](const TBudget& budget) {
    std::vector<double> values;
    for (const TBudgetHistory& p : budget.history) values.push_back(p.actual);
    for (const TBudgetHistory& p : budget.forecast) values.push_back(p.actual);
    return values;
  };
  const TBudgets together = Run();
  ASSERT_EQ(IdsOf(together), ids);
  for (const TBudget& budget : together) {
    SCOPED_TRACE(budget.header.id);
    const TBudgets alone = Run([&](TBudgetQuery& q) { q.budgetId = budget.header.id; });
    ASSERT_EQ(alone.size(), 1u);
    // Every period's actual, history first and then forecast, must match the budget run alone.
    EXPECT_EQ(actuals(budget), actuals(alone.front()));
    // The periods after today's: only planned occurrences book there.
    double ahead = 0;
    for (auto it = std::next(budget.forecast.begin()); it != budget.forecast.end(); ++it)
      ahead += it->actual;
    EXPECT_LT(ahead, 0);
  }
}

TEST_F(BudgetQueryTest, TheQueryChoosesBudgetsByIdKindIntervalCategoryAndProgress) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootBudgetCategories);
  const uint64_t lunch = build.Category(u"Lunch", food);
  // With no kind switches set, the 50 expense spends the whole of the 50 budget and the 10 income
  // saves the whole of the savings target, so both leave a remainder of 0.
  Add(Tx().From(euro, 50).On(Day(11, 3)));
  Add(Tx().To(euro, 10).On(Day(11, 4)));  // saved exactly the target
  const uint64_t open = AddBudget(100, false, [&](TBudget& b) { b.categoryId = lunch; });
  const uint64_t spent = AddBudget(50, false);  // remainder exactly 0: completed
  const uint64_t weekly = AddBudget(10, false, [](TBudget& b) { b.interval = kIntervalWeek; });
  const uint64_t saving = AddBudget(10, false, [](TBudget& b) {
    b.incomes = 1;
    b.expenses = 0;
  });

  struct Case {
    const char* label;
    std::function<void(TBudgetQuery&)> set;
    std::vector<uint64_t> ids;
  };
  // Read from the cases: filterBudgetKind alone selects savings, and together with expenseBudgets
  // it selects the expense budgets. A parent category also selects a budget of its child category.
  // filterProgress alone keeps the budgets in progress, and together with completed it keeps those
  // whose remainder reached 0.
  const std::vector<Case> cases = {
      {"all", {}, {open, spent, weekly, saving}},
      {"one id", [&](TBudgetQuery& q) { q.budgetId = spent; }, {spent}},
      {"an unknown id", [](TBudgetQuery& q) { q.budgetId = 1; }, {}},
      {"expense budgets",
       [](TBudgetQuery& q) {
         q.filterBudgetKind = true;
         q.expenseBudgets = true;
       },
       {open, spent, weekly}},
      {"savings", [](TBudgetQuery& q) { q.filterBudgetKind = true; }, {saving}},
      {"weekly", [](TBudgetQuery& q) { q.interval = kIntervalWeek; }, {weekly}},
      {"a parent category", [&](TBudgetQuery& q) { q.categories = {food}; }, {open}},
      {"in progress", [](TBudgetQuery& q) { q.filterProgress = true; }, {open, weekly}},
      {"completed",
       [](TBudgetQuery& q) {
         q.filterProgress = true;
         q.completed = true;
       },
       {spent, saving}},
  };
  for (const Case& c : cases) EXPECT_EQ(IdsOf(Run(c.set)), c.ids) << c.label;
}

TEST_F(BudgetQueryTest, ProgressMarginsDecideBorderlineRemainders) {
  // Nothing is spent or saved, so each current remainder is the target.
  const uint64_t expense = AddBudget(0.0001, false);  // remainder -0.0001: both states
  auto savings = [](TBudget& b) {
    b.incomes = 1;
    b.expenses = 0;
  };
  // Both states are returned for the savings target of 0.0005, but 0.002 counts only as in
  // progress, so the margin for savings lies at or above 0.0005 and below 0.002.
  const uint64_t nearlySaved = AddBudget(0.0005, false, savings);  // both states
  const uint64_t notSaved = AddBudget(0.002, false, savings);      // in progress only
  EXPECT_EQ(IdsOf(Run([](TBudgetQuery& q) { q.filterProgress = true; })),
            (std::vector<uint64_t>{expense, nearlySaved, notSaved}));
  EXPECT_EQ(IdsOf(Run([](TBudgetQuery& q) {
              q.filterProgress = true;
              q.completed = true;
            })),
            (std::vector<uint64_t>{expense, nearlySaved}));
}

}  // namespace
}  // namespace dalvo
