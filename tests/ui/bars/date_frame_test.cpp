/*
 * Tests TDateFrame, the period bar. Init binds it to a host that records posted notices and to the
 * database. Once bound, each user action posts one kRebuild, while setting a period from code
 * posts only when the period changes. Done unbinds it again. Day takes a 1-based month and hands
 * ADate month - 1.
 */
#include "ui/common/date_frame.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "tests/ui/bars/bars_fixture.h"
#include "tests/ui/bars/notice_recorder.h"

namespace {

using dalvo::ADate;
using Messages = std::vector<uint32_t>;

ADate Day(int year, int month, int day) {
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

class DateFrame : public bars_test::BarsTest {
 protected:
  void Bind() {
    // Localize follows Init so the captions and menus are filled.
    bar.Init(host.Target(), db, true);
    bar.Localize();
  }
  void Click(const char* name) {
    QTest::mouseClick(bar.findChild<QToolButton*>(name), Qt::LeftButton);
  }

  bars_test::NoticeRecorder host;
  TDateFrame bar;
};

TEST_F(DateFrame, UserChangesPostOneRebuildEachAndSettingAPeriodPostsNothing) {
  Bind();
  // SetDateRange sets the caption without posting anything.
  bar.SetDateRange(Day(2012, 1, 1), Day(2012, 1, 31));
  EXPECT_EQ(bar.Caption(), "January 2012");
  EXPECT_EQ(host.Messages(), Messages{});
  // BtNext moves a whole month: January 2012 becomes February, which ends on the 29th in that leap
  // year.
  Click("BtNext");
  EXPECT_EQ(bar.Begin(), Day(2012, 2, 1));
  EXPECT_EQ(bar.End(), Day(2012, 2, 29));
  Click("BtPrev");
  // Action 6 posts a rebuild like the buttons do.
  bar.ExecuteAction(6);
  bar.ExecuteAction(7);  // search: not the bar's
  EXPECT_EQ(host.Messages(), (Messages{Notices::kRebuild, Notices::kRebuild, Notices::kRebuild}));

  // Messages hands out what was recorded since its last call, so this check sees only what the
  // SetPeriod call posts.
  bar.SetPeriod(true, bar.Begin(), bar.End());  // the same period again
  EXPECT_EQ(host.Messages(), Messages{});
  // Reversed bounds are swapped, and the change posts one rebuild.
  bar.SetPeriod(true, Day(2013, 3, 31), Day(2013, 3, 15));  // reversed
  EXPECT_EQ(bar.Begin(), Day(2013, 3, 15));
  EXPECT_EQ(bar.End(), Day(2013, 3, 31));
  EXPECT_EQ(host.Messages(), Messages{Notices::kRebuild});
}

TEST_F(DateFrame, AnUnboundBarPostsNothingAndIgnoresSetDateRange) {
  // An unbound bar leaves its caption empty.
  bar.SetDateRange(Day(2012, 1, 1), Day(2012, 1, 31));
  EXPECT_EQ(bar.Caption(), "");
  bar.SetPeriod(true, Day(2012, 1, 1), Day(2012, 1, 31));
  Click("BtNext");
  EXPECT_EQ(bar.Begin(), Day(2012, 2, 1));  // the period still moves
  Bind();
  // After Done the bar is unbound again, so the click posts nothing.
  bar.Done();
  Click("BtNext");
  EXPECT_EQ(host.Messages(), Messages{});
}

TEST_F(DateFrame, MenuPeriodsHoldTodayAndWeeksStartOnTheDatabasesDay) {
  // With Sunday as first day, the week around Tuesday 15 December 2026 runs from Sunday the 13th
  // to Saturday the 19th.
  db.SetFirstDayOfWeek(6);  // Sunday
  Bind();
  bar.SetDateRange(Day(2012, 1, 1), Day(2012, 1, 1));
  auto* menu = bar.findChild<QMenu*>("DefIntervalMenu");
  menu->findChild<QAction*>("BtWeek")->trigger();  // today is Tuesday 15 December 2026
  EXPECT_EQ(bar.Begin(), Day(2026, 12, 13));
  EXPECT_EQ(bar.End(), Day(2026, 12, 19));
  menu->findChild<QAction*>("BtQuarter")->trigger();
  // December falls in the fourth quarter, while the action's own text stays "Quarter".
  EXPECT_EQ(bar.Caption(), "Q4 2026");
  EXPECT_EQ(menu->findChild<QAction*>("BtQuarter")->text(), "Quarter");
  EXPECT_EQ(host.Messages(), (Messages{Notices::kRebuild, Notices::kRebuild}));
}

}  // namespace
