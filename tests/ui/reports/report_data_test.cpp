/*
 * Tests for TReportData, the table of rows and periods behind a trend report. Each test sets
 * PeriodKind and LastDay first, then adds amounts with AddAmount, then calls ExtendTo to pad the
 * periods out to the last day. Only after that does it add the balance row or sort. The checks
 * cover the period count for each kind, how rows share one period grid and total it, the sort
 * order, the balance row, and what Reset clears and keeps.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "ui/reports/report_data.h"

using dalvo::ADate;

namespace {

// Callers write calendar months 1 to 12, and ADate receives month - 1.
ADate Day(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

// A report over [first, last] with amounts on row 10 on the given days,
// extended to the last day.
TReportData Walk(int kind, ADate first, ADate last, std::initializer_list<ADate> days = {}) {
  // LastDay starts at the first day, so the first AddAmount opens the first period there.
  TReportData data;
  data.PeriodKind = kind;
  data.LastDay = first;
  for (ADate day : days) data.AddAmount(10, day, 1.0);
  // ExtendTo adds the periods up to last, even when no amount falls in them.
  data.ExtendTo(last);
  return data;
}

std::vector<uint64_t> Ids(const TReportData& data) {
  std::vector<uint64_t> ids;
  for (const TTrendData& row : data.Rows) ids.push_back(row.Id);
  return ids;
}

}  // namespace

TEST(ReportData, PeriodsOfEachKind) {
  struct Case {
    int kind;
    ADate first;
    ADate last;
    int periods;
  };
  // The quarter case spans Q1, Q2 and Q3, so it expects 3 periods. The two-day year case crosses
  // 31 Dec and gets 2 periods. Kind 7 is expected to give one period across five years.
  const Case cases[] = {
      {kPeriodMonth, Day(2025, 3, 5), Day(2025, 3, 25), 1},
      // 23-29 Dec, 30-31 Dec, 1-5 Jan, 6-12 Jan: New Year cuts a week.
      {kPeriodWeek, Day(2024, 12, 23), Day(2025, 1, 12), 4},
      {kPeriodWeek, Day(2025, 1, 9), Day(2025, 1, 19), 2},
      {kPeriodQuarter, Day(2025, 2, 15), Day(2025, 8, 20), 3},
      {kPeriodDay, Day(2025, 1, 1), Day(2025, 1, 10), 10},
      {kPeriodYear, Day(2025, 1, 3), Day(2025, 12, 30), 1},
      {kPeriodYear, Day(2024, 12, 31), Day(2025, 1, 1), 2},
      {7, Day(2020, 1, 1), Day(2025, 1, 1), 1},
  };
  for (const Case& c : cases) {
    // The only amount falls on the first day, so there is exactly one row. Its Values must still
    // have one entry per period, including periods after the amount.
    const TReportData data = Walk(c.kind, c.first, c.last, {c.first});
    EXPECT_EQ(data.PeriodCount, c.periods) << "kind " << c.kind << " from " << c.first.DayNumber();
    ASSERT_EQ(data.Rows.size(), 1u);
    EXPECT_EQ(data.Rows.front().Values.size(), static_cast<size_t>(c.periods));
  }
}

TEST(ReportData, RowsGrowTogetherAndTotalTheirPeriods) {
  TReportData data;
  data.PeriodKind = kPeriodMonth;
  data.LastDay = Day(2025, 1, 10);
  // Row 1 opens in January with 5.
  data.AddAmount(1, Day(2025, 1, 12), 5.0);
  // First amount in the third period: made with three zeros.
  data.AddAmount(2, Day(2025, 3, 1), 7.0);
  data.AddAmount(1, Day(2025, 3, 20), 1.0);
  data.AddAmount(3, Day(2025, 3, 21), 50.0);
  data.AddAmount(3, Day(2025, 3, 22), -50.0);
  // January to June gives 6 monthly periods. ExtendTo pads every row, including rows created in
  // March, to six values.
  data.ExtendTo(Day(2025, 6, 30));

  ASSERT_EQ(data.PeriodCount, 6);
  const TTrendData* one = data.FindRow(1);
  const TTrendData* two = data.FindRow(2);
  const TTrendData* three = data.FindRow(3);
  ASSERT_TRUE(one && two && three);
  EXPECT_EQ(one->Values, (std::vector<double>{5, 0, 1, 0, 0, 0}));
  // Value is the row total: 5 in January plus 1 in March gives 6.
  EXPECT_DOUBLE_EQ(one->Value, 6.0);
  EXPECT_EQ(two->Values, (std::vector<double>{0, 0, 7, 0, 0, 0}));
  // +50 and -50 keep the row with a total of 0.
  EXPECT_DOUBLE_EQ(three->Value, 0.0);
  EXPECT_EQ(three->Values, (std::vector<double>{0, 0, 0, 0, 0, 0}));
  // New rows enter at the front.
  EXPECT_EQ(Ids(data), (std::vector<uint64_t>{3, 2, 1}));
}

// Rows are inserted at the front, so before sorting 8 comes ahead of 5. The expected order 8, 5
// shows that equal totals keep that order. The zero row 7 and the balance row come before the
// negative row 6.
TEST(ReportData, SortKeepsEqualTotalsAndPutsTheBalanceBeforeNegatives) {
  TReportData data;
  data.PeriodKind = kPeriodMonth;
  data.LastDay = Day(2025, 1, 1);
  data.AddAmount(5, Day(2025, 1, 2), 30.0);
  data.AddAmount(6, Day(2025, 1, 3), -10.0);
  data.AddAmount(7, Day(2025, 1, 4), 0.0);
  data.AddAmount(8, Day(2025, 1, 5), 30.0);  // equal to row 5, came later
  data.ExtendTo(Day(2025, 1, 31));
  // An empty balance map leaves every value of the balance row at 0.
  data.AddBalanceRow(Day(2025, 1, 1), Day(2025, 1, 31), {});
  data.SortRows();
  EXPECT_EQ(Ids(data), (std::vector<uint64_t>{8, 5, 7, kRowRunningBalance, 6}));
}

TEST(ReportData, BalanceRowHoldsTheLastDayOfEachPeriod) {
  dalvo::TDayBalances balances;
  // Each day's balance is its own day number, so a value in the row shows which day was read.
  for (int32_t d = Day(2025, 1, 10).DayNumber(); d <= Day(2025, 3, 20).DayNumber(); ++d)
    balances[d].balance = d;
  TReportData data = Walk(kPeriodMonth, Day(2025, 1, 10), Day(2025, 3, 20));
  data.AddBalanceRow(Day(2025, 1, 10), Day(2025, 3, 20), balances);
  const TTrendData* row = data.FindRow(kRowRunningBalance);
  ASSERT_NE(row, nullptr);
  // Each monthly value is the balance on the last day of that period. March is cut at 20 March,
  // the end of the range, so its value comes from 20 March rather than 31 March.
  EXPECT_EQ(row->Values, (std::vector<double>{double(Day(2025, 1, 31).DayNumber()),
                                              double(Day(2025, 2, 28).DayNumber()),
                                              double(Day(2025, 3, 20).DayNumber())}));
  // The balance row carries no total, unlike amount rows.
  EXPECT_EQ(row->Value, 0.0);
  EXPECT_EQ(static_cast<int>(row->Values.size()), data.PeriodCount);
  // A day missing from the map reads as 0.
  TReportData gap = Walk(kPeriodMonth, Day(2025, 4, 1), Day(2025, 4, 30));
  gap.AddBalanceRow(Day(2025, 4, 1), Day(2025, 4, 30), balances);
  EXPECT_EQ(gap.FindRow(kRowRunningBalance)->Values, std::vector<double>{0.0});
}

TEST(ReportData, ResetForgetsTheBuild) {
  TReportData data = Walk(kPeriodDay, Day(2025, 1, 1), Day(2025, 1, 5), {Day(2025, 1, 2)});
  data.Labels << QStringLiteral("1");
  // Reset clears the rows, labels, period count and current period, but keeps PeriodKind.
  data.Reset();
  EXPECT_TRUE(data.Rows.empty());
  EXPECT_TRUE(data.Labels.isEmpty());
  EXPECT_EQ(data.PeriodCount, 0);
  EXPECT_EQ(data.CurrentPeriod, -1);
  EXPECT_EQ(data.PeriodKind, kPeriodDay);
}
