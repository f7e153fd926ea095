/*
 * Checks how TBudget::BuildPeriods fills the history and forecast lists and the earliestDay and
 * latestDay span, with today fixed by a bound environment. Both lists hold the period containing
 * today: history ends with it and forecast starts with it, each running in gapless periods. Cases
 * cover counts per interval kind, accumulation depth, start and end days that cut walks or only
 * clear inRange, the target sign, the kMaxBudgetPeriods bound and the ends of the 32-bit day
 * range.
 */
#include "db/entries/budget_history.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "db/entries/budget.h"
#include "db/entries/environment.h"

namespace dalvo {
namespace {

// ADate counts months from 0, so month - 1 is passed; Day(2013, 11, 19) is 19 November.
ADate Day(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

// Every list is built around Tuesday 2013-11-19.
class BudgetHistoryTest : public ::testing::Test {
 protected:
  // The day is set in the body after bound_ is built. Later changes to env_ still reach
  // BuildPeriods, as the last test relies on.
  BudgetHistoryTest() { env_.today = kToday.DayNumber(); }

  static TBudget Budget(int32_t interval) {
    TBudget b;
    b.interval = interval;
    b.amount = 500;
    return b;
  }

  // Checks that a list runs from first to last in periods that follow each
  // other without gap or overlap.
  static void ExpectContiguous(const TBudgetHistoryList& list, ADate first, ADate last) {
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().firstDay, first);
    EXPECT_EQ(list.back().lastDay, last);
    ADate previousLast;
    bool isFirst = true;
    for (const TBudgetHistory& period : list) {
      EXPECT_LE(period.firstDay, period.lastDay);
      if (!isFirst) {
        // Neighbours must differ by exactly one day number: 30 November followed by 1 December
        // passes, while a repeated or skipped day fails.
        EXPECT_EQ(period.firstDay.DayNumber(), previousLast.DayNumber() + 1);
      }
      previousLast = period.lastDay;
      isFirst = false;
    }
  }

  static std::vector<uint8_t> InRangeFlags(const TBudgetHistoryList& list) {
    std::vector<uint8_t> flags;
    for (const TBudgetHistory& period : list) flags.push_back(period.inRange);
    return flags;
  }

  // Members initialise in declaration order. kToday is ready before the constructor body copies
  // it, and bound_ binds env_ only after env_ is built.
  const ADate kToday = Day(2013, 11, 19);
  FixedEnvironment env_;
  ScopedEnvironment bound_{env_};
};

// With no start, end or accumulation, a monthly budget gets 12 months back ending with November
// 2013 and 12 ahead starting with it. November is therefore in both lists, and the span runs from
// December 2012 to October 2014. The default budget is one of expenses, so each target is -500,
// with nothing booked.
TEST_F(BudgetHistoryTest, MonthlyBudgetWithoutRangeLooksAYearBackAndAhead) {
  TBudget b = Budget(kIntervalMonth);
  b.BuildPeriods();
  ASSERT_EQ(b.history.size(), 12u);
  ASSERT_EQ(b.forecast.size(), 12u);
  ExpectContiguous(b.history, Day(2012, 12, 1), Day(2013, 11, 30));
  ExpectContiguous(b.forecast, Day(2013, 11, 1), Day(2014, 10, 31));
  EXPECT_EQ(b.earliestDay, Day(2012, 12, 1));
  EXPECT_EQ(b.latestDay, Day(2014, 10, 31));
  for (const TBudgetHistoryList* list : {&b.history, &b.forecast}) {
    for (const TBudgetHistory& period : *list) {
      EXPECT_EQ(period.inRange, 1);
      EXPECT_EQ(period.target, -500);
      EXPECT_EQ(period.actual, 0);
      EXPECT_EQ(period.remainder, 0);
    }
  }
}

// Without accumulation, a day budget gets 30 periods each way, a month budget 12, and the other
// kinds 4. With accumulation, history gets depth + 1 periods and the forecast keeps its default; a
// one-off budget keeps one period in each list.
TEST_F(BudgetHistoryTest, PeriodCountsByKindAndAccumulation) {
  struct Case {
    int32_t interval;
    uint8_t accumulate;
    int32_t depth;
    size_t history, forecast;
  };
  const int32_t kHugeDepth = std::numeric_limits<int32_t>::max();
  const Case cases[] = {
      {kIntervalDay, 0, 5, 30, 30},
      {kIntervalWeek, 0, 5, 4, 4},
      {kIntervalMonth, 0, 5, 12, 12},
      {kIntervalQuarter, 0, 5, 4, 4},
      {kIntervalYear, 0, 5, 4, 4},
      {kIntervalTwoWeeksOdd, 0, 5, 4, 4},
      {kIntervalTwoWeeksEven, 0, 5, 4, 4},
      {kIntervalMonth, 1, 5, 6, 12},  // depth + 1 back, the forecast unchanged
      {kIntervalDay, 1, 30, 31, 30},
      {kIntervalNone, 1, 5, 1, 1},  // a one-off budget never accumulates
      // Depths the editor never writes are held to 1 to 30.
      {kIntervalWeek, 1, 0, 2, 4},
      {kIntervalWeek, 1, -7, 2, 4},
      {kIntervalWeek, 1, kHugeDepth, 31, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.interval << " accumulate "
                                      << int(c.accumulate) << " depth " << c.depth);
    TBudget b = Budget(c.interval);
    b.accumulate = c.accumulate;
    b.depth = c.depth;
    b.BuildPeriods();
    ASSERT_EQ(b.history.size(), c.history);
    ASSERT_EQ(b.forecast.size(), c.forecast);
    // Both lists meet in the period that holds today.
    ADate first, last;
    // GetPeriod of today gives the shared period, which must close history and open forecast.
    b.GetPeriod(kToday, first, last);
    ExpectContiguous(b.history, b.history.front().firstDay, last);
    ExpectContiguous(b.forecast, first, b.forecast.back().lastDay);
    EXPECT_EQ(b.earliestDay, b.history.front().firstDay);
    EXPECT_EQ(b.latestDay, b.forecast.back().lastDay);
  }
}

// Thirty days each way, counting today in both: history from today - 29, forecast up to today +
// 29.
TEST_F(BudgetHistoryTest, DailyListsEndAndBeginToday) {
  TBudget b = Budget(kIntervalDay);
  b.BuildPeriods();
  ExpectContiguous(b.history, ADate(kToday.DayNumber() - 29), kToday);
  ExpectContiguous(b.forecast, kToday, ADate(kToday.DayNumber() + 29));
}

// An open one-off budget spans day 0 to today in both lists; with both ends set it spans exactly
// start to end.
TEST_F(BudgetHistoryTest, OneOffBudgetHasOnePeriodInEachList) {
  TBudget open = Budget(kIntervalNone);
  open.BuildPeriods();
  ExpectContiguous(open.history, ADate(0), kToday);
  ExpectContiguous(open.forecast, ADate(0), kToday);
  EXPECT_EQ(open.history.size(), 1u);
  EXPECT_EQ(open.forecast.size(), 1u);

  TBudget ranged = Budget(kIntervalNone);
  ranged.hasStart = ranged.hasEnd = 1;
  ranged.startDay = Day(2013, 1, 1);
  ranged.endDay = Day(2013, 12, 31);
  ranged.BuildPeriods();
  ASSERT_EQ(ranged.history.size(), 1u);
  ASSERT_EQ(ranged.forecast.size(), 1u);
  ExpectContiguous(ranged.history, Day(2013, 1, 1), Day(2013, 12, 31));
  ExpectContiguous(ranged.forecast, Day(2013, 1, 1), Day(2013, 12, 31));
  EXPECT_EQ(ranged.earliestDay, Day(2013, 1, 1));
  EXPECT_EQ(ranged.latestDay, Day(2013, 12, 31));
}

// A start of 15 September stops the backward walk at September, giving 3 months, yet earliestDay
// is the start day, not 1 September. An end of 10 December likewise stops the forward walk after
// December, and latestDay is the end day.
TEST_F(BudgetHistoryTest, StartAndEndDaysEndTheWalks) {
  TBudget started = Budget(kIntervalMonth);
  started.hasStart = 1;
  started.startDay = Day(2013, 9, 15);
  started.BuildPeriods();
  ExpectContiguous(started.history, Day(2013, 9, 1), Day(2013, 11, 30));
  EXPECT_EQ(started.history.size(), 3u);
  EXPECT_EQ(InRangeFlags(started.history), (std::vector<uint8_t>{1, 1, 1}))
      << "September overlaps the range";
  EXPECT_EQ(started.earliestDay, Day(2013, 9, 15));
  EXPECT_EQ(started.forecast.size(), 12u);
  EXPECT_EQ(started.latestDay, Day(2014, 10, 31));

  TBudget ending = Budget(kIntervalMonth);
  ending.hasEnd = 1;
  ending.endDay = Day(2013, 12, 10);
  ending.BuildPeriods();
  ExpectContiguous(ending.forecast, Day(2013, 11, 1), Day(2013, 12, 31));
  EXPECT_EQ(ending.forecast.size(), 2u);
  EXPECT_EQ(ending.latestDay, Day(2013, 12, 10));
  EXPECT_EQ(ending.history.size(), 12u);
}

// Today's period is built even when the range lies wholly before or after it, but with inRange 0.
// With a start of 10 February 2014, forecast months November to January are out and February
// onward are in. With an end of 5 November, the weeks from 28 October and 4 November are in, and
// those from 11 and 18 November are out.
TEST_F(BudgetHistoryTest, PeriodsOutsideTheRangeAreBuiltButNotInRange) {
  TBudget future = Budget(kIntervalMonth);
  future.hasStart = 1;
  future.startDay = Day(2014, 2, 10);
  future.BuildPeriods();
  ASSERT_EQ(future.history.size(), 1u);
  EXPECT_EQ(future.history.front().firstDay, Day(2013, 11, 1));
  EXPECT_EQ(future.history.front().inRange, 0);
  EXPECT_EQ(future.earliestDay, Day(2014, 2, 10));
  EXPECT_EQ(InRangeFlags(future.forecast),
            (std::vector<uint8_t>{0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

  TBudget ended = Budget(kIntervalWeek);
  ended.hasEnd = 1;
  ended.endDay = Day(2013, 11, 5);
  ended.BuildPeriods();
  EXPECT_EQ(InRangeFlags(ended.history), (std::vector<uint8_t>{1, 1, 0, 0}));
  EXPECT_EQ(InRangeFlags(ended.forecast), std::vector<uint8_t>{0});
}

// Only expenses without incomes gives a negative target; both switches set, or neither, keep it
// positive.
TEST_F(BudgetHistoryTest, TargetFollowsTheDirectionSwitches) {
  struct Case {
    uint8_t expenses, incomes;
    double target;
  };
  for (const Case& c : {Case{1, 0, -500}, Case{1, 1, 500}, Case{0, 0, 500}}) {
    TBudget b = Budget(kIntervalQuarter);
    b.expenses = c.expenses;
    b.incomes = c.incomes;
    b.BuildPeriods();
    EXPECT_EQ(b.history.front().target, c.target);
    EXPECT_EQ(b.forecast.back().target, c.target);
  }
}

// A start day reaches past the default 30 days, keeping every day from 19 November 2003 to today,
// today - start + 1 periods.
TEST_F(BudgetHistoryTest, DailyBudgetStartedTenYearsBackKeepsEveryDay) {
  TBudget b = Budget(kIntervalDay);
  b.hasStart = 1;
  b.startDay = Day(2003, 11, 19);
  b.BuildPeriods();
  EXPECT_EQ(b.history.size(), static_cast<size_t>(kToday.DayNumber() - b.startDay.DayNumber() + 1));
  ExpectContiguous(b.history, Day(2003, 11, 19), kToday);
}

// A damaged record can put its start or end day millions of days away; the
// walks stop at kMaxBudgetPeriods and keep the periods nearest today.
TEST_F(BudgetHistoryTest, ListsOfPeriodsAreBounded) {
  const int32_t kMin = std::numeric_limits<int32_t>::min();
  const int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int32_t interval : {kIntervalDay, kIntervalMonth, kIntervalYear}) {
    SCOPED_TRACE(interval);
    TBudget b = Budget(interval);
    b.hasStart = b.hasEnd = 1;
    b.startDay = ADate(kMin);
    b.endDay = ADate(kMax);
    b.BuildPeriods();
    // With both ends over two billion days away, each list is cut to kMaxBudgetPeriods and the two
    // still meet in today's period.
    ASSERT_EQ(b.history.size(), kMaxBudgetPeriods);
    ASSERT_EQ(b.forecast.size(), kMaxBudgetPeriods);
    ADate first, last;
    b.GetPeriod(kToday, first, last);
    ExpectContiguous(b.history, b.history.front().firstDay, last);
    ExpectContiguous(b.forecast, first, b.forecast.back().lastDay);
    EXPECT_EQ(b.earliestDay, b.history.front().firstDay) << "the span ends where the list does";
    EXPECT_EQ(b.latestDay, b.forecast.back().lastDay);
  }
  TBudget daily = Budget(kIntervalDay);
  daily.hasStart = 1;
  // A start kMaxBudgetPeriods - 1 days back gives exactly kMaxBudgetPeriods days including today,
  // so nothing is cut and earliestDay is the start itself.
  daily.startDay = ADate(kToday.DayNumber() - static_cast<int32_t>(kMaxBudgetPeriods) + 1);
  daily.BuildPeriods();
  EXPECT_EQ(daily.history.size(), kMaxBudgetPeriods);
  EXPECT_EQ(daily.earliestDay, daily.startDay) << "exactly the bound is not cut";
}

// At today = INT32_MAX - 3 the forecast holds the four days up to INT32_MAX. At INT32_MIN + 2
// history holds the three days from INT32_MIN, so the walk must stop there rather than step past
// the day range. Calling BuildPeriods again on the same budget replaces both lists.
TEST_F(BudgetHistoryTest, WalksStopAtTheEndsOfTheDayRange) {
  env_.today = std::numeric_limits<int32_t>::max() - 3;
  TBudget b = Budget(kIntervalDay);
  b.BuildPeriods();
  EXPECT_EQ(b.forecast.size(), 4u) << "no day after the last one";
  EXPECT_EQ(b.forecast.back().lastDay.DayNumber(), std::numeric_limits<int32_t>::max());

  env_.today = std::numeric_limits<int32_t>::min() + 2;
  b.BuildPeriods();
  EXPECT_EQ(b.history.size(), 3u) << "no day before the first one";
  EXPECT_EQ(b.history.front().firstDay.DayNumber(), std::numeric_limits<int32_t>::min());
}

}  // namespace
}  // namespace dalvo
