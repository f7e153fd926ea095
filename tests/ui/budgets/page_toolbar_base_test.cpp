/*
 * Exercises TPageToolBarBase through TTestToolBar, a minimal subclass with one view check and the
 * Customize columns item. Each test builds the window environment, a NoticeRecorder host and the
 * bar, in that order. Init binds the bar to the host's target and to the "Page_Options" settings
 * section, then reads or stores the grouping and filter modes there. After that, the bar's actions
 * store choices and send notices, which the host records and the tests read through Messages or
 * Take. Before Init, triggering actions records nothing. ExecuteAction codes such as 5 fall
 * through to ExecuteOwnAction.
 */
#include "ui/common/page_toolbar_base.h"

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

// The least derived tool bar: one view switch, grouping under "ViewMode"
// (as on the Loans page), "Customize columns" only while bound.
class TTestToolBar : public TPageToolBarBase {
 public:
  TTestToolBar()
      : TPageToolBarBase(QStringLiteral("TestFilters"), QStringLiteral("ViewMode"), nullptr) {
    total = AddViewCheck("BtTotal");
    AddCustomizeColumnsItem();
  }
  QAction* total;
  // Counts the calls that reach ExecuteOwnAction.
  int ownActions = 0;

 protected:
  void ExecuteOwnAction(int) override { ++ownActions; }
};

class PageToolBar : public ::testing::Test {
 protected:
  QAction* Action(const char* name) { return bar.findChild<QAction*>(name); }
  QToolButton* Button(const char* name) { return bar.findChild<QToolButton*>(name); }
  int Stored(const char* key, int fallback = -100) {
    // The fallback of -100 makes an unwritten key show up as -100 instead of as a plausible mode.
    return GetSettings().ReadInteger("Page_Options", key, fallback);
  }

  // Members are built in declaration order, so the environment and the host exist before the bar
  // is constructed.
  window_test::TWindowTestEnvironment world;
  bars_test::NoticeRecorder host;
  TTestToolBar bar;
};

TEST_F(PageToolBar, FreshSettingsGroupByCategoriesWithoutStatusFilter) {
  // With no stored values, Init chooses group mode 1 (categories, group image 3) and filter mode
  // 0, and writes both back to the settings.
  bar.Init(host.Target(), "Page_Options");
  EXPECT_TRUE(Action("BtCategories")->isChecked());
  EXPECT_TRUE(Action("BtFilterNone")->isChecked());
  EXPECT_EQ(Stored("ViewMode"), 1);
  EXPECT_EQ(Stored("FilterMode"), 0);
  EXPECT_TRUE(Button("BtActions")->isChecked());
  EXPECT_FALSE(bar.IsStatusFilterOn());
  EXPECT_EQ(bar.GroupImage(), 3);
  EXPECT_EQ(host.Messages(), Messages{});
}

// Stored values out of range are limited.
TEST_F(PageToolBar, OutOfRangeSettingsAreClamped) {
  struct Case {
    int group, filter, groupShown, filterShown;
  };
  // Group 9 is shown as 4 and -3 as 0. Filter -1 is shown as 0 and 9 as 2. So these cases hold
  // group modes to 0..4 and filter modes to 0..2.
  for (const Case& c : {Case{9, -1, 4, 0}, Case{-3, 9, 0, 2}}) {
    // A new bar for each case, so its Init reads the values written just before it.
    TTestToolBar fresh;
    GetSettings().WriteInteger("Page_Options", "ViewMode", c.group);
    GetSettings().WriteInteger("Page_Options", "FilterMode", c.filter);
    fresh.Init(host.Target(), "Page_Options");
    EXPECT_EQ(fresh.State().groupMode, c.groupShown);
    EXPECT_EQ(fresh.State().filterMode, c.filterShown);
  }
}

TEST_F(PageToolBar, ChoicesAreStoredAndAskForOneRebuild) {
  bar.Init(host.Target(), "Page_Options");
  Action("BtPayee")->trigger();
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_EQ(Stored("ViewMode"), 3);
  EXPECT_EQ(bar.GroupImage(), 5);
  EXPECT_TRUE(bar.State().GroupByPayee());
  Action("BtCompleted")->trigger();
  // The second check again expects a single kRebuild, so each read covers only the notices since
  // the previous one.
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
  EXPECT_EQ(Stored("FilterMode"), 2);
  EXPECT_TRUE(bar.IsStatusFilterOn());
  EXPECT_TRUE(bar.IsCompletedChosen());
  EXPECT_EQ(bar.FiltersImage(), 12);
}

// Search (code 7) toggles the filter side bar as the Filters button does;
// while it is shown the status filter is off and a status choice is not
// stored; hiding it stores and shows the choice.
TEST_F(PageToolBar, TheFilterSideBarTakesOverTheStatusFilter) {
  bar.Init(host.Target(), "Page_Options");
  Action("BtInProgress")->trigger();
  // Take drops the notice from the In progress choice, so the next Take holds only the Search
  // notice.
  host.Take();
  bar.ExecuteAction(7);
  std::vector<TNotice> shown = host.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].message, Notices::kShowFilters);
  EXPECT_EQ(shown[0].lParam, 1);
  EXPECT_FALSE(bar.IsStatusFilterOn());
  EXPECT_EQ(bar.FiltersImage(), 9);
  // While the side bar is shown, the Completed choice leaves the stored mode at 1, the earlier In
  // progress.
  Action("BtCompleted")->trigger();
  EXPECT_EQ(Stored("FilterMode"), 1);
  // Clicking Filters hides the side bar. Only after that is the pending Completed choice stored as
  // 2 and shown with image 12.
  QTest::mouseClick(Button("BtFilters"), Qt::LeftButton);
  std::vector<TNotice> hidden = host.Take();
  ASSERT_FALSE(hidden.empty());
  EXPECT_EQ(hidden.back().message, Notices::kShowFilters);
  EXPECT_EQ(hidden.back().lParam, 0);
  EXPECT_EQ(Stored("FilterMode"), 2);
  EXPECT_EQ(bar.FiltersImage(), 12);
  EXPECT_TRUE(bar.IsStatusFilterOn());
  bar.ExecuteAction(5);
  EXPECT_EQ(bar.ownActions, 1);
}

TEST_F(PageToolBar, ActionsAndColumnsReachThePage) {
  // The bar is not bound yet, so neither action records a notice.
  Action("BtCustomizeColumns")->trigger();
  Action("BtTotal")->trigger();
  EXPECT_EQ(host.Messages(), Messages{});  // not bound yet
  bar.Init(host.Target(), "Page_Options");
  Action("BtCustomizeColumns")->trigger();
  // The Actions button starts checked, so the first click sends lParam 0 and the second sends 1.
  QTest::mouseClick(Button("BtActions"), Qt::LeftButton);
  QTest::mouseClick(Button("BtActions"), Qt::LeftButton);
  std::vector<TNotice> notices = host.Take();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].message, Notices::kColumns);
  EXPECT_EQ(notices[1].message, Notices::kShowActions);
  EXPECT_EQ(notices[1].lParam, 0);
  EXPECT_EQ(notices[2].lParam, 1);
  // Activate sends the current Actions state again.
  bar.Activate();
  EXPECT_EQ(host.Messages(), Messages{Notices::kShowActions});
  bar.SaveSettings();
  // After SaveSettings, neither this trigger nor Activate records a notice.
  Action("BtPayee")->trigger();
  bar.Activate();
  EXPECT_EQ(host.Messages(), Messages{});
}

}  // namespace
