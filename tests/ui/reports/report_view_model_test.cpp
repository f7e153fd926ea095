/*
 * Tests TReportViewModel over the household of TReportWorld. The checks cover drilling into
 * categories and back up, items that cannot be drilled, and legend ticks that are kept by row id
 * across rebuilds. Request builds a category-grouped expense summary for Q1 2025 by default.
 * Legend lists the legend names, with " (off)" marking unticked items. IndexOf maps a legend name
 * to the index that DrillDown and Tick take. Activate resets the drill level and the remembered
 * ticks.
 */
#include <gtest/gtest.h>

#include "tests/ui/reports/report_fixture.h"
#include "ui/reports/report_view_model.h"

using report_test::Day;

namespace {

class ReportViewModelTest : public ::testing::Test {
 protected:
  // Each test starts at the top level with no remembered ticks.
  ReportViewModelTest() { model.Activate(0); }

  TReportRequest Request(dalvo::ADate first = Day(2025, 1, 1),
                         dalvo::ADate last = Day(2025, 3, 31)) {
    TReportRequest r;
    r.grouping = kGroupCategories;
    r.reportKind = kReportExpenses;
    r.summary = true;
    r.firstDay = first;
    r.lastDay = last;
    r.today = report_test::Today();
    r.texts = TReportTexts::Localized();
    return r;
  }

  QStringList Legend() const {
    QStringList names;
    for (const TLegendItem& item : model.Result().legend)
      names.append(item.name + (item.checked ? "" : " (off)"));
    return names;
  }

  int IndexOf(const QString& name) const {
    const auto& legend = model.Result().legend;
    for (size_t i = 0; i < legend.size(); ++i)
      if (legend[i].name == name) return static_cast<int>(i);
    return -1;
  }

  report_test::TReportWorld w;
  TReportViewModel model{w.Db()};
};

TEST_F(ReportViewModelTest, DrillDownAndLevelUp) {
  // Entries are added inside a new undo step, as the fixture does.
  w.Db().NewUndoStep(dalvo::kUndoAdd);
  const uint64_t fastFood = w.Category(u"Fast food", w.restaurants);
  w.Expense(w.a, fastFood, 5.0, Day(2025, 1, 11));

  model.Rebuild(Request());
  // Restaurants and Fast food are folded into Food, and Salary, an income category, does not
  // appear.
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
  ASSERT_TRUE(model.DrillDown(IndexOf("Food")));
  model.Rebuild(Request());
  EXPECT_EQ(Legend(), (QStringList{"Other", "Restaurants"}));
  ASSERT_TRUE(model.DrillDown(IndexOf("Restaurants")));
  model.Rebuild(Request());
  EXPECT_EQ(Legend(), (QStringList{"Other", "Fast food"}));
  // "Other" and an item without children go nowhere.
  EXPECT_FALSE(model.DrillDown(IndexOf("Other")));
  EXPECT_FALSE(model.DrillDown(IndexOf("Fast food")));
  EXPECT_FALSE(model.DrillDown(-1));
  EXPECT_FALSE(model.DrillDown(7));
  EXPECT_EQ(model.DrillDownParent(), w.restaurants);

  // LevelUp walks the parent chain, Restaurants to Food to the top, and stays at 0 once there.
  model.LevelUp();
  EXPECT_EQ(model.DrillDownParent(), w.food);
  model.LevelUp();
  EXPECT_EQ(model.DrillDownParent(), 0u);
  model.LevelUp();
  EXPECT_EQ(model.DrillDownParent(), 0u);
  model.Rebuild(Request());
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));

  // Showing the page again starts at the top.
  ASSERT_TRUE(model.DrillDown(IndexOf("Food")));
  model.Activate(0);
  EXPECT_EQ(model.DrillDownParent(), 0u);
}

TEST_F(ReportViewModelTest, FixedRowsAndGoneItemsDoNotDrill) {
  TReportRequest r = Request();
  r.grouping = kGroupIncomeExpense;
  model.Rebuild(r);
  // The income/expense grouping has only fixed rows, so no index drills.
  for (int i = 0; i < static_cast<int>(model.Result().legend.size()); ++i)
    EXPECT_FALSE(model.DrillDown(i));
  // Level up from an item that has gone returns to the top.
  model.Rebuild(Request());
  ASSERT_TRUE(model.DrillDown(IndexOf("Food")));
  w.Db().NewUndoStep(dalvo::kUndoDelete);
  // The drilled category is deleted, so LevelUp has no parent to follow and returns to the top.
  ASSERT_TRUE(w.Db().DeleteCategory(w.food));
  model.LevelUp();
  EXPECT_EQ(model.DrillDownParent(), 0u);
}

TEST_F(ReportViewModelTest, TicksAreRememberedByRow) {
  model.Rebuild(Request());
  // Tick stores the choice on the row's Visible field, and an index past the legend returns false.
  ASSERT_TRUE(model.Tick(IndexOf("Food"), false));
  EXPECT_EQ(model.Data().FindRow(w.food)->Visible, 0);
  EXPECT_FALSE(model.Tick(5, false));
  // February alone has no Food; March brings it back, still unticked.
  model.Rebuild(Request(Day(2025, 2, 1), Day(2025, 2, 28)));
  EXPECT_EQ(Legend(), (QStringList{"Car"}));
  // The January rebuild shows Food again, and its tick is still off.
  model.Rebuild(Request(Day(2025, 1, 1), Day(2025, 1, 31)));
  EXPECT_EQ(Legend(), (QStringList{"Food (off)"}));

  // Clear all remembers the rows there; a row absent then comes up ticked.
  model.Activate(0);
  model.Rebuild(Request(Day(2025, 2, 1), Day(2025, 2, 28)));
  // SetAll(false) remembers only the rows in the February report, which holds Car alone.
  model.SetAll(false);
  EXPECT_EQ(model.Data().FindRow(w.car)->Visible, 0);
  model.Rebuild(Request());
  // Food was not among those rows, so it comes up ticked, while Car stays off.
  EXPECT_EQ(Legend(), (QStringList{"Car (off)", "Food"}));
  model.SetAll(true);
  model.Rebuild(Request());
  EXPECT_EQ(Legend(), (QStringList{"Car", "Food"}));
}

}  // namespace
