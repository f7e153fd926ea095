// The calendar's cells: the shown range in whole weeks, month labels, day
// balances and cash flow, the day lists, the per-day sums and the search.
#include <gtest/gtest.h>

#include "tests/ui/calendar/calendar_fixture.h"
#include "ui/calendar/calendar_model.h"

using namespace calendar_test;
using Calendar::TCalendarFilters;
using Calendar::TCalendarModel;

namespace {

class CalendarModelTest : public ::testing::Test, public CalendarWorld {
 protected:
  // Texts are localized once here, which is what makes Text(0) return day names such as "Monday".
  CalendarModelTest() { model.LocalizeTexts(); }

  void Build(dalvo::ADate first, dalvo::ADate last, int firstDayOfWeek = 0) {
    // The week start is stored in the database before each rebuild. In the cases below, 0 starts
    // weeks on Monday and 6 on Sunday, and 7 or 255 fall back to Monday.
    db.SetFirstDayOfWeek(uint8_t(firstDayOfWeek));
    TCalendarFilters filters;
    filters.currency = eur;
    filters.firstDay = first;
    filters.lastDay = last;
    filters.searchText = search;
    model.Rebuild(db, filters);
  }

  const Calendar::TCalendarCell& CellOn(dalvo::ADate day) const {
    for (const auto& cell : model.Cells())
      if (cell.day == day) return cell;
    // On a miss the test is marked failed but continues with the first cell, which requires the
    // cell list to be non-empty.
    ADD_FAILURE() << "no cell for day " << day.DayNumber();
    return model.Cells().front();
  }

  TCalendarModel model;
  QString search;
};

TEST_F(CalendarModelTest, FebruaryWithMondayStartFillsFiveWholeWeeks) {
  model.showTransactions = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));

  const auto& cells = model.Cells();
  // 1 February 2023 is a Wednesday, so with Monday weeks the grid runs from 30 January to 5 March:
  // 35 cells. RowCount adds the header row to the five week rows.
  ASSERT_EQ(cells.size(), 35u);
  EXPECT_EQ(model.RowCount(), 6);
  EXPECT_EQ(cells.front().day, Day(2023, 1, 30));
  EXPECT_EQ(cells.back().day, Day(2023, 3, 5));
  EXPECT_FALSE(cells[0].inRange);
  EXPECT_FALSE(cells[1].inRange);
  EXPECT_TRUE(cells[2].inRange);
  EXPECT_FALSE(cells[30].inRange);
  for (size_t i = 0; i < cells.size(); ++i) {
    // A month name appears on the first cell and on the first day of each month: index 2 is 1
    // February and index 30 is 1 March.
    const QString expected = i == 0    ? QStringLiteral("January")
                             : i == 2  ? QStringLiteral("February")
                             : i == 30 ? QStringLiteral("March")
                                       : QString();
    EXPECT_EQ(cells[i].monthText, expected) << "cell " << i;
  }
  EXPECT_EQ(cells[2].dayText, QStringLiteral("1"));
  EXPECT_EQ(model.Text(0), QStringLiteral("Monday"));
  // CellAt takes a row and a column. Row 0 is the header and row 6 lies past the last week, so
  // both give nullptr.
  EXPECT_EQ(model.CellAt(1, 2), &cells[2]);
  EXPECT_EQ(model.CellAt(0, 2), nullptr);
  EXPECT_EQ(model.CellAt(6, 0), nullptr);
}

TEST_F(CalendarModelTest, WeeksStartOnTheDatabasesFirstDayOfWeek) {
  struct Case {
    int firstDayOfWeek;
    dalvo::ADate shownFirst;
    dalvo::ADate shownLast;
    QString column0;
  };
  // 1 February 2023 is a Wednesday; a damaged value counts as Monday.
  const Case cases[] = {
      {6, Day(2023, 1, 29), Day(2023, 3, 4), QStringLiteral("Sunday")},
      {2, Day(2023, 2, 1), Day(2023, 2, 28), QStringLiteral("Wednesday")},
      {7, Day(2023, 1, 30), Day(2023, 3, 5), QStringLiteral("Monday")},
      {255, Day(2023, 1, 30), Day(2023, 3, 5), QStringLiteral("Monday")},
  };
  for (const Case& c : cases) {
    Build(Day(2023, 2, 1), Day(2023, 2, 28), c.firstDayOfWeek);
    ASSERT_FALSE(model.Cells().empty());
    EXPECT_EQ(model.Cells().front().day, c.shownFirst) << c.firstDayOfWeek;
    EXPECT_EQ(model.Cells().back().day, c.shownLast) << c.firstDayOfWeek;
    EXPECT_EQ(model.Text(0), c.column0) << c.firstDayOfWeek;
    EXPECT_EQ(model.Cells().size() % 7, 0u);
  }
}

TEST_F(CalendarModelTest, OneDayAndReversedPeriods) {
  // A one-day period widens to its whole week: 7 cells, of which 1 is in range, plus the header
  // row.
  Build(Day(2023, 2, 1), Day(2023, 2, 1));
  EXPECT_EQ(model.Cells().size(), 7u);
  EXPECT_EQ(model.RowCount(), 2);
  int inRange = 0;
  for (const auto& cell : model.Cells()) inRange += cell.inRange;
  EXPECT_EQ(inRange, 1);

  // Reversed bounds are swapped, so the shown period is again all of February.
  Build(Day(2023, 2, 28), Day(2023, 2, 1));
  EXPECT_EQ(model.FirstDay(), Day(2023, 2, 1));
  EXPECT_EQ(model.LastDay(), Day(2023, 2, 28));
  EXPECT_EQ(model.Cells().size(), 35u);
}

TEST_F(CalendarModelTest, SumsGoUnderTheTopLevelItemAndSortByAbsoluteAmount) {
  const uint64_t food = Category(u"Food", dalvo::TCategory::kRootExpense, 7);
  const uint64_t fruit = Category(u"Fruit", food);
  const uint64_t apples = Category(u"Apples", fruit);
  // Keys ascend with ids: pay 20, then -20, then -50.
  const uint64_t a = Category(u"A", dalvo::TCategory::kRootIncome, 1);
  const uint64_t b = Category(u"B", dalvo::TCategory::kRootExpense, 2);
  const uint64_t c = Category(u"C", dalvo::TCategory::kRootExpense, 3);
  const dalvo::ADate day = Day(2023, 2, 10);
  Spend(day, -5, u"apples", apples);
  Spend(day, -7, u"bread", food);
  Spend(day, -1, u"no category");
  const dalvo::ADate other = Day(2023, 2, 11);
  Spend(other, 20, u"a", a);
  Spend(other, -20, u"b", b);
  Spend(other, -50, u"c", c);

  model.showTransactions = true;
  model.groupByCategory = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));

  const auto& entries = CellOn(day).entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, QStringLiteral("Food"));
  EXPECT_DOUBLE_EQ(entries[0].amount, -12);
  EXPECT_EQ(entries[0].imageIndex, 7);
  EXPECT_EQ(entries[1].name, QStringLiteral("<none>"));
  EXPECT_EQ(entries[1].imageIndex, 0);
  EXPECT_EQ(CellOn(day).transactions.size(), 3u);

  const auto& sorted = CellOn(other).entries;
  ASSERT_EQ(sorted.size(), 3u);
  // Entries are ordered by absolute amount, largest first. The tie between 20 and -20 keeps key
  // order, so A comes before B.
  EXPECT_DOUBLE_EQ(sorted[0].amount, -50);
  EXPECT_DOUBLE_EQ(sorted[1].amount, 20);
  EXPECT_DOUBLE_EQ(sorted[2].amount, -20);

  // Without grouping the day has one entry, key 0, "<none>".
  model.groupByCategory = false;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));
  ASSERT_EQ(CellOn(day).entries.size(), 1u);
  EXPECT_EQ(CellOn(day).entries[0].name, QStringLiteral("<none>"));
  EXPECT_DOUBLE_EQ(CellOn(day).entries[0].amount, -13);
}

TEST_F(CalendarModelTest, EventsCountPerItemInKeyOrder) {
  const uint64_t meetings = Category(u"Meetings", dalvo::TCategory::kRootEventCategories);
  const dalvo::ADate day = Day(2023, 2, 10);
  Event(day, u"Board", meetings);
  Event(day, u"Team", meetings);
  Event(day, u"Dentist");
  Spend(day, -5, u"not in the events view");

  model.showEvents = true;
  model.groupByCategory = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));

  const auto& cell = CellOn(day);
  EXPECT_EQ(cell.events.size(), 3u);
  EXPECT_TRUE(cell.transactions.empty());
  ASSERT_EQ(cell.entries.size(), 2u);
  EXPECT_EQ(cell.entries[0].name, QStringLiteral("<none>"));
  EXPECT_EQ(cell.entries[0].count, 1);
  EXPECT_EQ(cell.entries[1].name, QStringLiteral("Meetings"));
  EXPECT_EQ(cell.entries[1].count, 2);
}

TEST_F(CalendarModelTest, CompactRunsBothQueries) {
  const dalvo::ADate day = Day(2023, 2, 10);
  Event(day, u"Dentist");
  Spend(day, -5, u"bread");
  // Compact mode fills both the event and the transaction lists although neither show flag is set,
  // and it uses short day names.
  model.compact = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));
  EXPECT_EQ(CellOn(day).events.size(), 1u);
  EXPECT_EQ(CellOn(day).transactions.size(), 1u);
  EXPECT_EQ(model.Text(0), QStringLiteral("Mon"));
}

TEST_F(CalendarModelTest, SearchKeepsMatchingRowsAndLeavesBalancesAlone) {
  const dalvo::ADate day = Day(2023, 2, 10);
  Spend(day, -30, u"Weekly Groceries");
  Spend(day, -12, u"Cinema");
  model.showTransactions = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));
  const double balance = CellOn(day).balance;
  const double cashFlow = CellOn(day).cashFlow;

  // The lowercase "grocer" matches "Weekly Groceries", so the match ignores case and finds text
  // inside the description. Only matching rows reach the lists and sums, while balance and cash
  // flow stay as they were without a search.
  search = QStringLiteral("grocer");
  Build(Day(2023, 2, 1), Day(2023, 2, 28));
  const auto& cell = CellOn(day);
  ASSERT_EQ(cell.transactions.size(), 1u);
  EXPECT_EQ(cell.transactions.front().description, u"Weekly Groceries");
  ASSERT_EQ(cell.entries.size(), 1u);
  EXPECT_DOUBLE_EQ(cell.entries[0].amount, -30);
  EXPECT_DOUBLE_EQ(cell.balance, balance);
  EXPECT_DOUBLE_EQ(cell.cashFlow, cashFlow);
}

TEST_F(CalendarModelTest, CashFlowAndBalanceTexts) {
  Spend(Day(2023, 2, 5), 100, u"pay");
  Spend(Day(2023, 2, 6), 40, u"in");
  Spend(Day(2023, 2, 6), -40, u"out");
  model.showTransactions = true;
  Build(Day(2023, 2, 1), Day(2023, 2, 28));

  // Cash flow shows a sign for income. When money in and money out cancel, it shows 0.00.
  EXPECT_EQ(CellOn(Day(2023, 2, 5)).cashFlowText, QStringLiteral("+100.00"));
  EXPECT_EQ(CellOn(Day(2023, 2, 6)).cashFlowText, QStringLiteral("0.00"));
  const auto& quiet = CellOn(Day(2023, 2, 7));
  EXPECT_FALSE(quiet.hasTransactions);
  // A day without transactions has no cash flow text but still shows the balance carried over from
  // 5 February. The day before any transaction shows €0.00.
  EXPECT_TRUE(quiet.cashFlowText.isEmpty());
  EXPECT_EQ(quiet.balanceText, QStringLiteral("€100.00"));
  EXPECT_EQ(CellOn(Day(2023, 2, 4)).balanceText, QStringLiteral("€0.00"));
}

TEST(CalendarShownRange, WidensToWholeWeeks) {
  // 1970-01-01 (day 0) was a Thursday.
  const auto [first, last] = TCalendarModel::ShownRange(dalvo::ADate(0), dalvo::ADate(0), 0);
  EXPECT_EQ(first.DayNumber(), -3);
  EXPECT_EQ(last.DayNumber(), 3);
  const auto [sundayFirst, sundayLast] =
      TCalendarModel::ShownRange(dalvo::ADate(0), dalvo::ADate(0), 6);
  EXPECT_EQ(sundayFirst.DayNumber(), -4);
  EXPECT_EQ(sundayLast.DayNumber(), 2);
}

}  // namespace
