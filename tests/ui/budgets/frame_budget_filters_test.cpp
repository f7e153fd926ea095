#include "ui/budgets/frame_budget_filters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/bars/notice_recorder.h"
#include "tests/ui/support/window_test_support.h"

namespace {

using Messages = std::vector<uint32_t>;
const char* const kSection = "BudgetView_Settings";

class BudgetToolBar : public ::testing::Test {
 protected:
  QAction* Action(const char* name) { return bar.findChild<QAction*>(name); }
  void Click(const char* name) {
    QTest::mouseClick(bar.findChild<QToolButton*>(name), Qt::LeftButton);
  }
  int Stored(const char* key) { return GetSettings().ReadInteger(kSection, key, -100); }

  window_test::TWindowTestEnvironment world;
  bars_test::NoticeRecorder host;
  TFrameBudgetFilters bar;
};

// Fresh settings: budgets, by categories, no status filter, "Show all" off,
// Actions down; once shown, View reads "Budget" and the keys are written.
TEST_F(BudgetToolBar, FreshSettings) {
  bar.Init(host.Target(), kSection);
  EXPECT_TRUE(Action("BtBudget")->isChecked());
  EXPECT_TRUE(Action("BtCategories")->isChecked());
  EXPECT_FALSE(Action("BtShowAll")->isChecked());
  EXPECT_EQ(bar.PeriodOffset(), 0);
  bar.Activate();
  EXPECT_EQ(host.Messages(), Messages{Notices::kShowActions});
  EXPECT_EQ(bar.findChild<QToolButton*>("BtView")->text(), "Budget");
  EXPECT_EQ(bar.ViewImage(), 20);
  EXPECT_EQ(Stored("ViewMode"), 0);
  EXPECT_EQ(Stored("GroupMode"), 1);
  EXPECT_EQ(Stored("FilterMode"), 0);
}

TEST_F(BudgetToolBar, StoredValuesOutOfRangeAreClamped) {
  GetSettings().WriteInteger(kSection, "ViewMode", 7);
  GetSettings().WriteInteger(kSection, "GroupMode", -3);
  GetSettings().WriteInteger(kSection, "FilterMode", 9);
  GetSettings().WriteInteger(kSection, "ShowAllBudgets", 2);
  bar.Init(host.Target(), kSection);
  EXPECT_TRUE(Action("BtSavings")->isChecked());
  EXPECT_TRUE(Action("BtFlat")->isChecked());
  EXPECT_TRUE(Action("BtCompleted")->isChecked());
  EXPECT_FALSE(Action("BtShowAll")->isChecked());
}

TEST_F(BudgetToolBar, SavingsIsStoredAndAsksForOneRebuild) {
  bar.Init(host.Target(), kSection);
  Action("BtSavings")->trigger();
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_EQ(Stored("ViewMode"), 1);
  EXPECT_EQ(bar.ViewImage(), 6);
  EXPECT_EQ(bar.findChild<QToolButton*>("BtView")->text(), "Savings");
  EXPECT_FALSE(bar.BudgetsChosen());
  Action("BtShowAll")->trigger();
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_EQ(Stored("ShowAllBudgets"), 1);
}

// Three steps back and one forward: -2 and four period notices; Today: 0.
// Main tool bar codes 5 and 6 step as well; 2 (copy) does nothing.
TEST_F(BudgetToolBar, PeriodSteps) {
  bar.Init(host.Target(), kSection);
  for (int i = 0; i < 3; ++i) Click("BtPrev");
  Click("BtNext");
  EXPECT_EQ(bar.PeriodOffset(), -2);
  EXPECT_EQ(host.Messages(), Messages(4, BudgetNotices::kPeriodStep));
  Click("BtToday");
  EXPECT_EQ(bar.PeriodOffset(), 0);
  bar.ExecuteAction(6);
  bar.ExecuteAction(2);
  EXPECT_EQ(bar.PeriodOffset(), 1);
  EXPECT_EQ(host.Messages(), Messages(2, BudgetNotices::kPeriodStep));
}

// "Customize columns" reaches the page even before Init; a view change
// before Init asks for nothing. "FilterEnabled" is written at closing.
TEST_F(BudgetToolBar, BeforeBindingAndAtClosing) {
  Action("BtCustomizeColumns")->trigger();
  Action("BtSavings")->trigger();
  EXPECT_EQ(host.Messages(), Messages{});  // no owner yet: nothing arrives
  bar.Init(host.Target(), kSection);
  bar.ExecuteAction(7);
  host.Take();
  bar.SaveSettings();
  EXPECT_EQ(Stored("FilterEnabled"), 1);
}

}  // namespace
