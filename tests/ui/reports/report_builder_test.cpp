/*
 * Checks ReportBuilder::Build and ReportBuilder::PeriodLabel directly, without any widgets. Each
 * test starts from Request(): expenses grouped by category for the first quarter of 2025, one
 * period per month. It changes a field or two, or adds transactions to the fixture's database in a
 * new undo step, and then builds. The results are checked through the rows' names and values, the
 * legend, the currency and the transactions listed. PeriodLabel is tested on its own with a table
 * of days, period kinds and week starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/ui/reports/report_fixture.h"
#include "ui/reports/report_builder.h"

using report_test::Day;

namespace {

class ReportBuilderTest : public ::testing::Test {
 protected:
  // Expenses by categories over the first quarter, by month.
  TReportRequest Request() {
    TReportRequest r;
    // Each field starts from a known value so that every test changes only the part it is about.
    r.grouping = kGroupCategories;
    r.reportKind = kReportExpenses;
    r.summary = false;
    r.graphBy = kPeriodMonth;
    r.firstDay = Day(2025, 1, 1);
    r.lastDay = Day(2025, 3, 31);
    // The report's notion of today decides which uncleared transactions are counted, as
    // CountingRules shows.
    r.today = report_test::Today();
    r.texts = TReportTexts::Localized();
    return r;
  }

  TReportResult Build(const TReportRequest& r) { return ReportBuilder::Build(w.Db(), r); }

  static std::vector<double> ValuesOf(const TReportResult& result, uint64_t row) {
    const TTrendData* found = result.data.FindRow(row);
    // An empty vector when the row is missing, so a test compares values without checking for
    // null.
    return found ? found->Values : std::vector<double>{};
  }

  static std::vector<QString> Names(const TReportResult& result) {
    std::vector<QString> names;
    for (const TTrendData& row : result.data.Rows) names.push_back(row.Name);
    return names;
  }

  static bool Lists(const TReportResult& result, uint64_t id) {
    // Matches by transaction id, so transfers and payments added by a test can be looked for by
    // the id Add or Transfer returned.
    return std::any_of(result.transactions.begin(), result.transactions.end(),
                       [id](const dalvo::TTransaction& t) { return t.header.id == id; });
  }

  report_test::TReportWorld w;
};

using V = std::vector<double>;

TEST_F(ReportBuilderTest, ExpensesByCategoryPerMonth) {
  const TReportResult r = Build(Request());
  EXPECT_EQ(r.currency, w.eur);
  EXPECT_EQ(Names(r), (std::vector<QString>{"Car", "Food"}));
  EXPECT_EQ(ValuesOf(r, w.car), (V{0, 100, 0}));
  EXPECT_EQ(ValuesOf(r, w.food), (V{60, 0, 0}));
  EXPECT_EQ(r.data.Labels, (QStringList{"January 2025", "February 2025", "March 2025"}));
  // The salary is no expense; the uncleared 15.00 is listed but not counted.
  EXPECT_EQ(r.transactions.size(), 5u);
  EXPECT_TRUE(std::none_of(r.transactions.begin(), r.transactions.end(),
                           [&](const dalvo::TTransaction& t) { return t.categoryId == w.salary; }));
  ASSERT_EQ(r.legend.size(), 2u);
  EXPECT_EQ(r.legend[0].name, "Car");
  EXPECT_TRUE(r.legend[0].checked && r.legend[1].checked);
  // No category here has a colour of its own, so the chart takes colours from row positions.
  EXPECT_EQ(r.data.FindRow(w.car)->HasColor, 0);
}

TEST_F(ReportBuilderTest, OneChosenAccountReportsInItsCurrency) {
  TReportRequest request = Request();
  request.sideBarShown = true;
  request.sideFilters.accounts = {w.u};
  const TReportResult r = Build(request);
  EXPECT_EQ(r.currency, w.usd);
  EXPECT_EQ(ValuesOf(r, w.car), (V{0, 50, 0}));
  EXPECT_EQ(ValuesOf(r, w.food), (V{25, 0, 0}));

  // Hidden again, the side bar's choice no longer counts.
  request.sideBarShown = false;
  // Choices in a hidden side bar are ignored, so the user's euros apply again.
  EXPECT_EQ(Build(request).currency, w.eur);

  // Two accounts: the user's currency.
  request.sideBarShown = true;
  request.sideFilters.accounts = {w.a, w.u};
  // Two accounts could be in different currencies, so the user's currency is used.
  EXPECT_EQ(Build(request).currency, w.eur);
}

TEST_F(ReportBuilderTest, AVanishedChosenAccountLeavesTheUsersCurrency) {
  TReportRequest request = Request();
  request.sideBarShown = true;
  request.sideFilters.accounts = {w.u};
  w.Db().NewUndoStep(dalvo::kUndoDelete);
  // Deleting needs an undo step to be open first.
  ASSERT_TRUE(w.Db().DeleteAccount(w.u));
  const TReportResult r = Build(request);
  // The one chosen account no longer exists. The filter then matches nothing, and the currency
  // falls back to euros.
  EXPECT_EQ(r.currency, w.eur);
  EXPECT_TRUE(r.transactions.empty());
  EXPECT_TRUE(r.data.Rows.empty());
}

TEST_F(ReportBuilderTest, DrillDownShowsTheChildrenAndOther) {
  TReportRequest request = Request();
  request.drillDownParent = w.food;
  const TReportResult r = Build(request);
  EXPECT_EQ(Names(r), (std::vector<QString>{"Other", "Restaurants"}));
  // The 40 spent on Food itself goes into the "Other" row, and the 20 spent on its child goes into
  // Restaurants.
  EXPECT_EQ(ValuesOf(r, kRowOther), (V{40, 0, 0}));
  EXPECT_EQ(ValuesOf(r, w.restaurants), (V{20, 0, 0}));
  // Car lies outside Food: neither listed nor counted.
  for (const dalvo::TTransaction& t : r.transactions)
    EXPECT_TRUE(w.Db().IsCategoryWithin(w.food, t.categoryId));
  EXPECT_EQ(r.transactions.size(), 3u);
}

TEST_F(ReportBuilderTest, IncomeAndExpensesWithTheRunningBalance) {
  TReportRequest request = Request();
  request.grouping = kGroupIncomeExpense;
  for (int kind : {kReportExpenses, kReportIncome}) {
    request.reportKind = kind;
    // The income-and-expense grouping gives the same three rows whichever of these two kinds is
    // asked for.
    const TReportResult r = Build(request);
    EXPECT_EQ(Names(r), (std::vector<QString>{"Income", "Expenses", "Running balance"}));
    EXPECT_EQ(ValuesOf(r, kRowIncome), (V{0, 1000, 0}));
    // Expenses are shown as positive amounts here: 60 in January, 100 in February.
    EXPECT_EQ(ValuesOf(r, kRowExpenses), (V{60, 100, 0}));
    EXPECT_EQ(ValuesOf(r, kRowRunningBalance), (V{1020, 1920, 1920}));
    EXPECT_EQ(r.data.FindRow(kRowIncome)->Color, 0x50B432u);
    EXPECT_EQ(r.data.FindRow(kRowExpenses)->Color, 0xED561Bu);
    EXPECT_EQ(r.data.FindRow(kRowRunningBalance)->Color, 0x058DC7u);
  }
  // The summary view has neither the balance row nor period captions.
  request.summary = true;
  const TReportResult summary = Build(request);
  EXPECT_EQ(summary.data.FindRow(kRowRunningBalance), nullptr);
  EXPECT_TRUE(summary.data.Labels.isEmpty());
}

TEST_F(ReportBuilderTest, CashFlowKeepsTheSigns) {
  TReportRequest request = Request();
  request.grouping = kGroupIncomeExpense;
  request.reportKind = kReportCashFlow;
  request.graphBy = kPeriodDay;
  request.firstDay = request.lastDay = Day(2025, 4, 2);
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  w.Income(w.a, w.salary, 100.0, Day(2025, 4, 2));
  w.Expense(w.a, w.food, 30.0, Day(2025, 4, 2));
  const TReportResult r = Build(request);
  // Cash flow keeps expenses negative, so 100 + (-30) = 70.
  EXPECT_EQ(ValuesOf(r, kRowCashFlow), V{70});
  EXPECT_EQ(ValuesOf(r, kRowIncome), V{100});
  EXPECT_EQ(ValuesOf(r, kRowExpenses), V{-30});
  // Cash flow has no running balance row.
  EXPECT_EQ(r.data.FindRow(kRowRunningBalance), nullptr);
}

TEST_F(ReportBuilderTest, TransfersAcrossTheChosenAccounts) {
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  // Account a sends 200 and u receives 250. The second transfer sends 100 from u and a receives
  // 80, so each side has its own amount.
  const uint64_t out = w.Transfer(w.a, w.u, 200.0, 250.0, Day(2025, 3, 10));
  const uint64_t in = w.Transfer(w.u, w.a, 100.0, 80.0, Day(2025, 3, 11));
  TReportRequest request = Request();
  request.sideBarShown = true;
  request.sideFilters.accounts = {w.a};
  request.summary = true;

  request.grouping = kGroupIncomeExpense;
  TReportResult r = Build(request);
  // With only a chosen, each transfer counts as the amount on a's side: the 200 out joins the 100
  // of expenses, and the 80 in joins the 1000 of income.
  EXPECT_EQ(r.data.FindRow(kRowExpenses)->Value, 100.0 + 200.0);
  EXPECT_EQ(r.data.FindRow(kRowIncome)->Value, 1000.0 + 80.0);
  request.includeTransfers = false;
  r = Build(request);
  // With transfers excluded, neither transfer is listed, and expenses drop back to 100.
  EXPECT_FALSE(Lists(r, out) || Lists(r, in));
  EXPECT_EQ(r.data.FindRow(kRowExpenses)->Value, 100.0);

  // Grouped, a transfer across the border never stays.
  request.includeTransfers = true;
  request.grouping = kGroupCategories;
  for (int kind : {kReportExpenses, kReportIncome}) {
    request.reportKind = kind;
    r = Build(request);
    // Grouped by category, a transfer leaving or entering the chosen accounts is never listed,
    // whatever the report kind.
    EXPECT_FALSE(Lists(r, out) || Lists(r, in)) << "kind " << kind;
  }
}

TEST_F(ReportBuilderTest, ATransferWithinTheChosenAccounts) {
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  const uint64_t b = w.Account(u"B", w.eur, 0.0);
  // Both accounts are in the report because the side bar is hidden, so this money never leaves the
  // accounts reported on.
  const uint64_t inside = w.Transfer(w.a, b, 100.0, 100.0, Day(2025, 3, 10));
  TReportRequest request = Request();
  request.summary = true;
  request.firstDay = request.lastDay = Day(2025, 3, 10);
  struct Case {
    int grouping;
    int kind;
    std::vector<uint64_t> rows;  // each with 0 in its one period
  };
  // Such a transfer is always listed but never changes a total. Only the cash flow kinds give rows
  // for it, and each of those rows holds 0.
  const Case cases[] = {
      {kGroupIncomeExpense, kReportExpenses, {}},
      {kGroupIncomeExpense, kReportIncome, {}},
      {kGroupCategories, kReportExpenses, {}},
      {kGroupIncomeExpense, kReportCashFlow, {kRowIncome, kRowCashFlow}},
      {kGroupCategories, kReportCashFlow, {kRowOther}},
  };
  for (const Case& c : cases) {
    request.grouping = c.grouping;
    request.reportKind = c.kind;
    const TReportResult r = Build(request);
    EXPECT_TRUE(Lists(r, inside));
    std::vector<uint64_t> rows;
    for (const TTrendData& row : r.data.Rows) {
      rows.push_back(row.Id);
      EXPECT_EQ(row.Values, V{0});
    }
    EXPECT_EQ(rows, c.rows) << "grouping " << c.grouping << " kind " << c.kind;
  }
}

TEST_F(ReportBuilderTest, CountingRules) {
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  // The comments place today at 2025-04-15. Both amounts are uncleared, one dated before today and
  // one after.
  w.Expense(w.a, w.car, 7.0, Day(2025, 4, 14), dalvo::kStatusUncleared);  // yesterday
  w.Expense(w.a, w.car, 9.0, Day(2025, 4, 16), dalvo::kStatusUncleared);  // tomorrow
  TReportRequest request = Request();
  request.summary = true;
  request.lastDay = Day(2025, 4, 30);
  TReportResult r = Build(request);
  // The uncleared 9 dated after today counts and the 7 before it does not: 100 + 9 = 109.
  EXPECT_EQ(r.data.FindRow(w.car)->Value, 109.0);
  EXPECT_EQ(r.data.FindRow(w.food)->Value, 60.0);
  // Both new transactions are listed even though only one counts: 5 + 2 = 7.
  EXPECT_EQ(r.transactions.size(), 7u);

  // With the side bar's status filter on, whatever it lets through counts.
  request.sideBarShown = true;
  request.sideFilters.filterStatus = true;
  request.sideFilters.status = dalvo::kStatusUncleared;
  r = Build(request);
  // With the status filter on, the uncleared amounts count: 7 + 9 = 16 for the car and 15 for the
  // food.
  EXPECT_EQ(r.data.FindRow(w.car)->Value, 16.0);
  EXPECT_EQ(r.data.FindRow(w.food)->Value, 15.0);
}

TEST_F(ReportBuilderTest, LoanPaymentsGoWithoutLoans) {
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  auto t = std::make_unique<dalvo::TTransaction>();
  t->sourceAccountId = w.a;
  t->amountPaid = 12.0;
  t->categoryId = w.car;
  // Any nonzero loan id marks the transaction as a loan payment.
  t->loanId = 777;
  t->date = Day(2025, 3, 1);
  const uint64_t payment = w.Add(std::move(t));
  TReportRequest request = Request();
  EXPECT_TRUE(Lists(Build(request), payment));
  request.includeLoans = false;
  const TReportResult r = Build(request);
  EXPECT_FALSE(Lists(r, payment));
  // With loans excluded, the 12 paid is dropped from the car's total as well as from the list.
  EXPECT_EQ(r.data.FindRow(w.car)->Value, 100.0);
}

TEST_F(ReportBuilderTest, RemembersTheRowsTheUserUnticked) {
  TReportRequest request = Request();
  // Id 12345 matches no row and is ignored. Only Food's unticked state has an effect.
  request.legendStates = {{w.food, false}, {12345, true}};
  const TReportResult r = Build(request);
  EXPECT_EQ(r.data.FindRow(w.food)->Visible, 0);
  EXPECT_EQ(r.data.FindRow(w.car)->Visible, 1);
  ASSERT_EQ(r.legend.size(), 2u);
  EXPECT_TRUE(r.legend[0].checked);
  // The legend follows the row order Car, Food, and Food's tick is cleared to match its hidden
  // row.
  EXPECT_FALSE(r.legend[1].checked);
}

TEST_F(ReportBuilderTest, AReversedRangeIsAnEmptyReport) {
  TReportRequest request = Request();
  // The first day now falls after the last day, which gives an empty range.
  std::swap(request.firstDay, request.lastDay);
  request.grouping = kGroupIncomeExpense;
  const TReportResult r = Build(request);
  EXPECT_TRUE(r.transactions.empty());
  EXPECT_TRUE(r.data.Rows.empty());
  EXPECT_TRUE(r.data.Labels.isEmpty());
  EXPECT_TRUE(r.legend.empty());
}

TEST(ReportPeriodLabel, Captions) {
  const QStringList months = TReportTexts::Localized().monthNames;
  struct Case {
    dalvo::ADate day;
    int graphBy;
    int firstDayOfWeek;
    const char* caption;
  };
  // Week start 0 gives Monday-to-Sunday weeks, and 6 moves the start back a day to Sunday. The
  // unknown period kind 9 gives an empty caption.
  const Case cases[] = {
      {Day(2025, 1, 7), kPeriodDay, 0, "7"},
      {Day(2024, 12, 23), kPeriodWeek, 0, "23.12 - 29.12"},
      {Day(2024, 12, 30), kPeriodWeek, 0, "30.12 - 5.01"},
      {Day(2025, 1, 1), kPeriodWeek, 0, "30.12 - 5.01"},
      {Day(2025, 1, 9), kPeriodWeek, 0, "6.01 - 12.01"},
      {Day(2025, 1, 13), kPeriodWeek, 6, "12.01 - 18.01"},
      {Day(2025, 3, 1), kPeriodMonth, 0, "March 2025"},
      {Day(2025, 2, 15), kPeriodQuarter, 0, "Q1 2025"},
      {Day(2025, 8, 1), kPeriodQuarter, 0, "Q3 2025"},
      {Day(2025, 6, 1), kPeriodYear, 0, "2025"},
      {Day(2025, 6, 1), 9, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportBuilder::PeriodLabel(c.day, c.graphBy, c.firstDayOfWeek, months),
              QString::fromUtf8(c.caption))
        << c.caption;
  }
}

TEST_F(ReportBuilderTest, WeeklyCaptionsAcrossNewYear) {
  TReportRequest request = Request();
  request.graphBy = kPeriodWeek;
  request.firstDay = Day(2024, 12, 23);
  request.lastDay = Day(2025, 1, 12);
  const TReportResult r = Build(request);
  EXPECT_EQ(r.data.Labels,
            (QStringList{"23.12 - 29.12", "30.12 - 5.01", "30.12 - 5.01", "6.01 - 12.01"}));
  // Three weeks become four periods because the New Year week is split. Food's 40 falls in the
  // last one.
  EXPECT_EQ(r.data.PeriodCount, 4);
  EXPECT_EQ(ValuesOf(r, w.food), (V{0, 0, 0, 40}));
}

}  // namespace
