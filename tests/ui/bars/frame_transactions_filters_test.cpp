/*
 * Tests the transactions toolbar, which holds a date frame, the status filters and the view menus
 * and reports changes to its host. The fixture sets the shared period in db to November 2026;
 * ADate months count from 0, as the constructor's comment shows. Init's last argument decides
 * whether the bar writes its period into that shared period. Settings are read under the section
 * named in Init, and nothing is posted before Init or after SaveSettings.
 */
#include "ui/common/frame_transactions_filters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "tests/ui/bars/bars_fixture.h"
#include "tests/ui/bars/notice_recorder.h"
#include "ui/common/date_frame.h"

namespace {

using dalvo::ADate;
using Messages = std::vector<uint32_t>;

class TransactionsToolBar : public bars_test::BarsTest {
 protected:
  TransactionsToolBar() {
    db.periodFirstDay = ADate(2026, 10, 1);  // November 2026
    db.periodLastDay = ADate(2026, 10, 30);
  }
  QAction* Action(const char* name) { return bar.findChild<QAction*>(name); }
  void Click(const char* name) {
    QTest::mouseClick(bar.findChild<QToolButton*>(name), Qt::LeftButton);
  }

  bars_test::NoticeRecorder host;
  TFrameTransactionsFilters bar;
};

TEST_F(TransactionsToolBar, APageWritesItsPeriodChangesToTheSharedPeriod) {
  bar.Init(host.Target(), db, "TransactionsFrame", true);
  bar.Activate();
  EXPECT_EQ(bar.DateFrame()->Caption(), "November 2026");
  // After action 6 the shared period is expected to be December 2026, announced by a layout notice
  // and then a rebuild notice.
  bar.ExecuteAction(6);
  EXPECT_EQ(host.Messages(), (Messages{Notices::kLayout, Notices::kRebuild}));
  EXPECT_EQ(db.periodFirstDay, ADate(2026, 11, 1));
  EXPECT_EQ(db.periodLastDay, ADate(2026, 11, 31));
}

TEST_F(TransactionsToolBar, AnExplicitPeriodNeverReachesTheSharedPeriod) {
  bar.Init(host.Target(), db, "TransactionsForm", false);
  bar.SetDateRange(ADate(2026, 0, 1), ADate(2026, 0, 31));
  // Here action 5 moves only the bar's own begin, from January 2026 to December 2025; the
  // future-transactions action is hidden while showing them stays on.
  bar.ExecuteAction(5);
  EXPECT_EQ(host.Messages(), (Messages{Notices::kLayout, Notices::kRebuild}));
  EXPECT_EQ(bar.Begin(), ADate(2025, 11, 1));
  EXPECT_EQ(db.periodFirstDay, ADate(2026, 10, 1));
  EXPECT_FALSE(Action("BtFutureTransactions")->isVisible());
  EXPECT_TRUE(bar.ShowFutureTransactions());
}

TEST_F(TransactionsToolBar, SearchTogglesTheFilterSideBarAndSwitchesTheStatusFilterOff) {
  // FilterMode 2 in the settings starts the bar with the cleared status filter checked and on.
  GetSettings().WriteInteger("TransactionsFrame", "FilterMode", 2);
  bar.Init(host.Target(), db, "TransactionsFrame", true);
  EXPECT_TRUE(Action("BtCleared")->isChecked());
  EXPECT_TRUE(bar.IsStatusFilterOn());
  // Action 7 shows the side bar with lParam 1 and switches the status filter off; clicking the
  // face hides the side bar with lParam 0 and switches it on again.
  bar.ExecuteAction(7);
  std::vector<TNotice> notices = host.Take();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].message, Notices::kShowFilters);
  EXPECT_EQ(notices[0].lParam, 1);
  EXPECT_FALSE(bar.IsStatusFilterOn());
  EXPECT_TRUE(bar.findChild<QToolButton*>("BtFilters")->isChecked());
  Click("BtFilters");  // hides it again
  notices = host.Take();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].lParam, 0);
  EXPECT_TRUE(bar.IsStatusFilterOn());
}

TEST_F(TransactionsToolBar, MenuChoicesAreStoredAndTellTheHost) {
  bar.Init(host.Target(), db, "TransactionsFrame", true);
  EXPECT_TRUE(Action("BtCategories")->isChecked());  // an empty section's grouping
  Action("BtPayee")->trigger();
  Action("BtTransfers")->trigger();
  Action("BtCustomizeColumns")->trigger();
  // ViewMode 3 is stored as soon as Payee is chosen, while ShowTransfers is written only by
  // SaveSettings.
  Click("BtActions");
  std::vector<TNotice> notices = host.Take();
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[0].message, Notices::kRebuild);
  EXPECT_EQ(notices[1].message, Notices::kRebuild);
  EXPECT_EQ(notices[2].message, Notices::kColumns);
  EXPECT_EQ(notices[3].message, Notices::kShowActions);
  EXPECT_EQ(notices[3].lParam, 0);  // down at start, now up
  EXPECT_EQ(GetSettings().ReadInteger("TransactionsFrame", "ViewMode", -1), 3);
  EXPECT_TRUE(bar.State().showTransfers);
  bar.SaveSettings();
  EXPECT_EQ(GetSettings().ReadInteger("TransactionsFrame", "ShowTransfers", -1), 1);
}

TEST_F(TransactionsToolBar, BeforeInitAndAfterSaveSettingsNothingIsPosted) {
  // Neither period changes nor menu actions post anything here, and the shared period stays
  // November.
  bar.Activate();
  Action("BtLoans")->trigger();
  bar.ExecuteAction(6);
  EXPECT_EQ(host.Messages(), Messages{});
  bar.Init(host.Target(), db, "TransactionsFrame", true);
  bar.SaveSettings();
  bar.Activate();
  bar.ExecuteAction(6);
  Action("BtCustomizeColumns")->trigger();
  EXPECT_EQ(host.Messages(), Messages{});
  EXPECT_EQ(db.periodFirstDay, ADate(2026, 10, 1));
}

}  // namespace
