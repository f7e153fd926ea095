/*
 * Tests TReportFilterState, the ticks, enabled flags and visibility of the report filter menus,
 * read from and written to a CSettingsStorage section. Loaded builds a fresh state over the same
 * storage and calls Load. This stands in for a restart and shows what was persisted. The radio
 * groups (view, grouping, chart, GraphBy) are written as soon as Load or Click settles them. The
 * on/off switches reach storage only through Store. Out-of-range stored values are either clamped
 * and written back, or left untouched with nothing ticked.
 */
#include <gtest/gtest.h>

#include "services/settings_storage.h"
#include "ui/reports/report_filter_state.h"

namespace {

using S = TReportFilterState;

const QString kSection = QStringLiteral("ReportSettings_Settings");

class ReportFilterStateTest : public ::testing::Test {
 protected:
  // -100 marks a key that was never written, since no test stores that value.
  int Stored(const char* key) const {
    return settings.ReadInteger(kSection, QString::fromLatin1(key), -100);
  }
  void Put(const char* key, int value) {
    settings.WriteInteger(kSection, QString::fromLatin1(key), value);
  }
  S Loaded() {
    S state(settings);
    state.Load(kSection);
    return state;
  }

  // One storage per test, shared by every Loaded() call within it.
  Settings::CSettingsStorage settings{QString(), QLocale::c()};
};

TEST_F(ReportFilterStateTest, StartsWithTheDefaults) {
  const S s = Loaded();
  for (S::TItem item : {S::kSummary, S::kExpense, S::kTransfers, S::kLoans, S::kCategories, S::kPie,
                        S::kLine, S::kShowLegend, S::kDay})
    EXPECT_TRUE(s.IsTicked(item)) << item;
  EXPECT_FALSE(s.IsTicked(S::kShowValues));
  EXPECT_FALSE(s.IsEnabled(S::kCashFlow));
  EXPECT_FALSE(s.GraphByEnabled());
  for (S::TItem item : {S::kLine, S::kBar, S::kArea}) EXPECT_FALSE(s.IsVisible(item));
  EXPECT_TRUE(s.IsVisible(S::kPie) && s.IsVisible(S::kBarSummary));
  EXPECT_EQ(s.GetReportKind(), 1);
  EXPECT_EQ(s.GetGrouping(), 1);
  EXPECT_EQ(s.GetGraphBy(), 0);
  // The keys of the radio groups are written at once in their normal form.
  EXPECT_EQ(Stored("ReportType"), 0);
  EXPECT_EQ(Stored("GroupExpense"), 1);
  EXPECT_EQ(Stored("Group"), 1);
  EXPECT_EQ(Stored("ChartSummary"), 0);
  EXPECT_EQ(Stored("GraphBy"), 0);
  EXPECT_EQ(Stored("IncludeTransfers"), -100);
}

TEST_F(ReportFilterStateTest, CashFlowIsForTheTrendViewOnly) {
  S s = Loaded();
  // A click on a disabled item changes nothing.
  s.Click(S::kCashFlow);  // disabled in the summary view
  EXPECT_EQ(s.GetReportKind(), 1);
  s.Click(S::kTrend);
  EXPECT_TRUE(s.IsEnabled(S::kCashFlow));
  EXPECT_TRUE(s.GraphByEnabled());
  // The trend view swaps the chart items: the line chart appears and the pie hides.
  EXPECT_TRUE(s.IsVisible(S::kLine) && !s.IsVisible(S::kPie));
  s.Click(S::kCashFlow);
  EXPECT_EQ(s.GetReportKind(), 2);
  EXPECT_FALSE(s.IsEnabled(S::kSummary) || s.IsEnabled(S::kTrend));
  // Summary is disabled in cash flow, so the click neither switches the view nor ticks summary.
  s.Click(S::kSummary);
  EXPECT_FALSE(s.IsSummary());
  // Choosing income leaves cash flow. This re-enables both views and writes ReportType 1 and
  // GroupExpense 0 at once.
  s.Click(S::kIncome);
  EXPECT_EQ(s.GetReportKind(), 0);
  EXPECT_TRUE(s.IsEnabled(S::kSummary) && s.IsEnabled(S::kTrend));
  EXPECT_EQ(Stored("ReportType"), 1);
  EXPECT_EQ(Stored("GroupExpense"), 0);
}

TEST_F(ReportFilterStateTest, OutOfRangeSettings) {
  struct Case {
    const char* key;
    int stored;
    S::TItem ticked;
    int writtenBack;
  };
  const Case cases[] = {
      {"GraphBy", 7, S::kYear, 4},
      {"GraphBy", -3, S::kDay, 0},
      {"Group", 9, S::kProjects, 4},
      // The trend chart's key is written only in the trend view.
      {"ChartTrend", 5, S::kArea, 5},
  };
  for (const Case& c : cases) {
    // Each case gets its own storage, so one stored value cannot affect the next case.
    Settings::CSettingsStorage own{QString(), QLocale::c()};
    own.WriteInteger(kSection, QString::fromLatin1(c.key), c.stored);
    S s(own);
    s.Load(kSection);
    EXPECT_TRUE(s.IsTicked(c.ticked)) << c.key << " " << c.stored;
    EXPECT_EQ(own.ReadInteger(kSection, QString::fromLatin1(c.key), -100), c.writtenBack) << c.key;
  }
  // ChartSummary 2: neither item, a pie, and the key stays as it was.
  Put("ChartSummary", 2);
  // ChartSummary 2 ticks neither chart item, and GetSummaryChart falls back to 0 without rewriting
  // the key.
  const S pie = Loaded();
  EXPECT_FALSE(pie.IsTicked(S::kPie) || pie.IsTicked(S::kBarSummary));
  EXPECT_EQ(pie.GetSummaryChart(), 0);
  EXPECT_EQ(Stored("ChartSummary"), 2);
  // A view that names no item leaves the group without a tick and unwritten.
  Put("ReportType", 5);
  S s = Loaded();
  EXPECT_FALSE(s.IsTicked(S::kSummary) || s.IsTicked(S::kTrend));
  EXPECT_EQ(Stored("ReportType"), 5);
  // The first click in the group writes the key in its normal form.
  s.Click(S::kTrend);
  EXPECT_EQ(Stored("ReportType"), 1);
}

TEST_F(ReportFilterStateTest, ChoicesSurviveARestart) {
  S s = Loaded();
  s.Click(S::kTrend);
  s.Click(S::kQuarter);
  s.Click(S::kArea);
  s.Click(S::kPayee);
  s.Click(S::kTransfers);
  s.Click(S::kShowValues);
  // The radio choices are already stored after the clicks, before Store runs.
  EXPECT_EQ(Stored("GraphBy"), 3);
  EXPECT_EQ(Stored("ChartTrend"), 2);
  EXPECT_EQ(Stored("Group"), 3);
  // The switches reach the settings only through Store.
  EXPECT_EQ(Stored("IncludeTransfers"), -100);
  // A fresh load still sees transfers ticked, because the click has not been stored.
  EXPECT_EQ(Loaded().IsTicked(S::kTransfers), true);
  s.Store();
  const S again = Loaded();
  EXPECT_EQ(again.GetGraphBy(), 3);
  EXPECT_EQ(again.GetTrendChart(), 2);
  EXPECT_EQ(again.GetGrouping(), 3);
  // Transfers was ticked by default, so the click turned it off, and Store persisted that.
  EXPECT_FALSE(again.IsTicked(S::kTransfers));
  EXPECT_TRUE(again.IsTicked(S::kShowValues));
  EXPECT_EQ(again.ChartImage(), S::kArea);
}

}  // namespace
