/*
 * Tests TReportFiltersFrame, the toolbar of a report page, by finding its actions and buttons by
 * object name and triggering them. Notices go through a TNoticeReceiver into the notices vector.
 * Taken runs the event loop and drains that vector, so each check sees only the notices since the
 * previous Taken. Bind calls Init with the page receiver, the database and the settings section,
 * then Activate. Triggers before Bind send nothing. Done stores the switches, and after it
 * triggers send nothing either.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "services/process_services.h"
#include "tests/ui/reports/report_fixture.h"
#include "ui/common/date_frame.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_filters_frame.h"

using report_test::Day;
using window_test::FindAction;
using window_test::FindChild;

namespace {

class ReportFiltersFrameTest : public ::testing::Test {
 protected:
  ReportFiltersFrameTest() {
    // The callback records every notice the frame sends to the page.
    receiver = new TNoticeReceiver(&host, [this](const TNotice& n) { notices.push_back(n); });
    bar.resize(900, 40);
    bar.show();
  }

  void Bind() {
    bar.Init(receiver, w.Db(), QStringLiteral("ReportSettings_Settings"));
    bar.Activate();
  }

  // The notices that reached the page since the last call.
  std::vector<std::pair<uint32_t, int64_t>> Taken() {
    // Notices arrive through the event loop, so pending events are processed before the list is
    // read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::vector<std::pair<uint32_t, int64_t>> taken;
    for (const TNotice& n : notices) taken.emplace_back(n.message, n.lParam);
    notices.clear();
    return taken;
  }

  using Sent = std::vector<std::pair<uint32_t, int64_t>>;

  report_test::TReportWorld w;
  QObject host;
  TNoticeReceiver* receiver;
  std::vector<TNotice> notices;
  TReportFiltersFrame bar;
};

TEST_F(ReportFiltersFrameTest, MenusFollowTheChoices) {
  Bind();
  EXPECT_TRUE(FindAction(&bar, "BtSummary")->isChecked());
  EXPECT_FALSE(FindAction(&bar, "BtCashFlow")->isEnabled());
  EXPECT_FALSE(FindChild<QToolButton>(&bar, "BtGraphBy")->isEnabled());
  EXPECT_FALSE(FindAction(&bar, "BtLine")->isVisible());

  // Choosing the trend view enables cash flow and GraphBy, and shows the line chart instead of the
  // pie.
  FindAction(&bar, "BtTrend")->trigger();
  EXPECT_TRUE(FindAction(&bar, "BtCashFlow")->isEnabled());
  EXPECT_TRUE(FindChild<QToolButton>(&bar, "BtGraphBy")->isEnabled());
  EXPECT_TRUE(FindAction(&bar, "BtLine")->isVisible());
  EXPECT_FALSE(FindAction(&bar, "BtPie")->isVisible());
  // A ticked radio item stays ticked when clicked again.
  FindAction(&bar, "BtTrend")->trigger();
  EXPECT_TRUE(FindAction(&bar, "BtTrend")->isChecked());
  FindAction(&bar, "BtMonth")->trigger();
  EXPECT_EQ(bar.GetGraphBy(), kPeriodMonth);
  EXPECT_FALSE(FindAction(&bar, "BtDay")->isChecked());
  // Three rebuilds: the first trend click, the repeated trend click on an already ticked item, and
  // the month choice.
  EXPECT_EQ(Taken(),
            (Sent{{Notices::kRebuild, 0}, {Notices::kRebuild, 0}, {Notices::kRebuild, 0}}));

  FindAction(&bar, "BtCustomizeColumns")->trigger();
  EXPECT_EQ(Taken(), (Sent{{Notices::kColumns, 0}}));
}

TEST_F(ReportFiltersFrameTest, ButtonsAndTheSearchCommand) {
  // Nothing reaches a page before Init.
  FindAction(&bar, "BtTrend")->trigger();
  FindAction(&bar, "BtLevelUp")->trigger();
  EXPECT_TRUE(Taken().empty());

  Bind();
  FindAction(&bar, "BtLevelUp")->trigger();
  FindAction(&bar, "BtSelectAll")->trigger();
  FindAction(&bar, "BtClearAll")->trigger();
  // Select all and clear all share one notice and differ only in lParam: 1 ticks every legend
  // item, 0 unticks them.
  EXPECT_EQ(Taken(), (Sent{{ReportNotices::kLevelUp, 0},
                           {ReportNotices::kAllLegendItems, 1},
                           {ReportNotices::kAllLegendItems, 0}}));
  auto* filters = FindChild<QToolButton>(&bar, "BtFilters");
  QTest::mouseClick(filters, Qt::LeftButton);
  EXPECT_EQ(Taken(), (Sent{{Notices::kShowFilters, 1}}));
  EXPECT_TRUE(filters->isChecked());
  // ExecuteAction(7) is expected to turn the filters off, sending kShowFilters with 0 and
  // unchecking the button.
  bar.ExecuteAction(7);
  EXPECT_EQ(Taken(), (Sent{{Notices::kShowFilters, 0}}));
  EXPECT_FALSE(filters->isChecked());
  QTest::mouseClick(FindChild<QToolButton>(&bar, "BtLegend"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Taken(), (Sent{{Notices::kShowActions, 0}}));
}

TEST_F(ReportFiltersFrameTest, APeriodChangeIsShared) {
  w.Db().periodFirstDay = Day(2025, 1, 1);
  w.Db().periodLastDay = Day(2025, 3, 31);
  Bind();
  // Bind shows the database period in the date frame without sending a notice.
  EXPECT_EQ(bar.DateFrame()->Caption(), "Q1 2025");
  EXPECT_TRUE(Taken().empty());
  // ExecuteAction(6) is expected to move the period one quarter on, write the new first and last
  // days into the database, and ask for a rebuild.
  bar.ExecuteAction(6);
  EXPECT_EQ(Taken(), (Sent{{Notices::kRebuild, 0}}));
  EXPECT_EQ(w.Db().periodFirstDay, Day(2025, 4, 1));
  EXPECT_EQ(w.Db().periodLastDay, Day(2025, 6, 30));
}

TEST_F(ReportFiltersFrameTest, SwitchesAreStoredByDone) {
  Bind();
  FindAction(&bar, "BtShowValues")->trigger();
  FindAction(&bar, "BtLoans")->trigger();
  const QString section = QStringLiteral("ReportSettings_Settings");
  // The switch clicks are not yet stored before Done. Done writes ShowValues as 1 and IncludeLoans
  // as 0, since loans is ticked by default and the click turned it off.
  EXPECT_EQ(GetSettings().ReadInteger(section, "ShowValues", -1), -1);
  bar.Done();
  EXPECT_EQ(GetSettings().ReadInteger(section, "ShowValues", -1), 1);
  EXPECT_EQ(GetSettings().ReadInteger(section, "IncludeLoans", -1), 0);
  Taken();
  // After Done the frame sends no notices for further clicks.
  FindAction(&bar, "BtMonth")->trigger();
  EXPECT_TRUE(Taken().empty());
}

}  // namespace
