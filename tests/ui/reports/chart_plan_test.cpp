/*
 * Tests how report data becomes chart plans: summary bars and pies, trend lines, bars and areas,
 * and budget bars against their targets, along with the value formats their labels use. Each test
 * builds a TReportData or a budget history list in memory and passes it to one Build function. It
 * then checks the series, points, captions, colours and range of the returned TChartPlan. The
 * fixtures set the decimal and thousands separators through GetSettings before each test, so label
 * text depends on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "services/process_services.h"
#include "tests/ui/reports/report_fixture.h"
#include "ui/reports/chart_plan.h"

using report_test::Day;

namespace {

// Rows with the given totals (one period each), in this order.
TReportData Rows(std::initializer_list<std::pair<uint64_t, double>> rows) {
  TReportData data;
  for (const auto& [id, value] : rows) {
    TTrendData& row = data.Rows.emplace_back(id, 1);
    row.Value = value;
    row.Values = {value};
    row.Name = QStringLiteral("Row %1").arg(id);
  }
  data.PeriodCount = 1;
  return data;
}

// Collects only the plotted numbers of a series, leaving out captions and colours, so whole series
// can be compared at once.
std::vector<double> Values(const TChartSeries& series) {
  std::vector<double> values;
  for (const TChartPoint& p : series.points) values.push_back(p.value);
  return values;
}

// Turns a braced list of string literals into a std::vector<QString>, so it can be compared with
// what ValueLabels returns.
std::vector<QString> Texts(std::vector<QString> texts) { return texts; }

// Value labels follow the separators of the settings: "." and "," here.
class ChartPlan : public ::testing::Test {
 protected:
  // The second character is the decimal separator and the third the thousands separator, as
  // ValueFormats shows when it swaps them.
  ChartPlan() { GetSettings().SetFormats(QStringLiteral("dd/MM/yyyy"), u'.', u','); }
  window_test::TWindowTestEnvironment world;
};

TEST_F(ChartPlan, SummaryBarsCarryNamesColoursAndValueLabels) {
  TReportData data = Rows({{10, 100.0}, {11, 60.0}});
  // The first option picks the summary form: 1 gives bars here, 0 gives a pie further down.
  const TChartPlan plan = BuildSummaryChart(data, QStringLiteral("%.2f"), {1, 0, true, true});
  ASSERT_EQ(plan.series.size(), 1u);
  const TChartSeries& bars = plan.series[0];
  EXPECT_EQ(bars.kind, TChartSeriesKind::kBar);
  EXPECT_FALSE(bars.showInLegend);
  // The labels use the "%.2f" format passed in, printed with the fixture's "." decimal separator.
  EXPECT_EQ(ValueLabels(bars), Texts({"100.00", "60.00"}));
  EXPECT_EQ(bars.points[0].caption, "Row 10");
  // Bars take their colours by row position, so swapping the two rows would swap these
  // expectations.
  EXPECT_EQ(bars.points[0].color, 0x058DC7u);
  EXPECT_EQ(bars.points[1].color, 0x50B432u);
  // rangeTo is the index of the last point: two bars give 1.
  EXPECT_EQ(plan.rangeTo, 1);
  EXPECT_TRUE(plan.axes);

  // A pie labels its slices with their shares, one decimal.
  const TChartPlan pie = BuildSummaryChart(data, QStringLiteral("%.2f"), {0, 0, true, true});
  EXPECT_FALSE(pie.axes);
  EXPECT_TRUE(pie.legendVisible);
  EXPECT_TRUE(pie.series[0].showValues);
  // The shares of the 160 total: 100 / 160 = 62.5 % and 60 / 160 = 37.5 %, shown with one decimal
  // whatever format was passed.
  EXPECT_EQ(ValueLabels(pie.series[0]), Texts({"62.5", "37.5"}));
  // With both trailing flags off, the pie carries no value labels.
  EXPECT_FALSE(BuildSummaryChart(data, "%.2f", {0, 0, false, false}).series[0].showValues);

  // Every row hidden: one empty series, a range that ends at -1.
  for (TTrendData& row : data.Rows) row.Visible = 0;
  const TChartPlan empty = BuildSummaryChart(data, QStringLiteral("%.2f"), {1, 0, true, true});
  ASSERT_EQ(empty.series.size(), 1u);
  EXPECT_TRUE(empty.series[0].points.empty());
  // With no points the last index is 0 - 1, which gives -1.
  EXPECT_EQ(empty.rangeTo, -1);
}

TEST_F(ChartPlan, RowColoursStayWithTheirPositions) {
  TReportData data;
  // Thirteen rows, ids 100 to 112, each with one period. This is one more than the palette cycle
  // the test checks.
  for (uint64_t id = 100; id < 113; ++id) data.Rows.emplace_back(id, 1).Values = {1.0};
  // Hiding the first row removes its series but keeps its place in the colour sequence.
  data.Rows.front().Visible = 0;
  // The sixth row, id 105, gets its own colour. It ends up as series[4] because the hidden row
  // draws nothing.
  auto own = std::next(data.Rows.begin(), 5);
  own->HasColor = 1;
  own->Color = 0x123456;
  data.Labels = QStringList{QStringLiteral("January 2025")};
  const TChartPlan plan = BuildTrendChart(data, QStringLiteral("%.2f"), {0, 0, true, false});
  ASSERT_EQ(plan.series.size(), 12u);  // the hidden row draws nothing
  // The first drawn series is the second row, so it takes palette entry 1 and not entry 0.
  EXPECT_EQ(plan.series[0].lineColor, kChartPalette[1]);
  EXPECT_EQ(plan.series[4].lineColor, 0x123456u);
  // Position 12 wraps back to palette entry 0.
  EXPECT_EQ(plan.series[11].lineColor, kChartPalette[0]);  // the thirteenth row
  EXPECT_EQ(plan.periodCaptions, data.Labels);
  EXPECT_EQ(plan.rangeFrom, 0);
  EXPECT_EQ(plan.rangeTo, 0);  // a single period
}

TEST_F(ChartPlan, TrendKinds) {
  TReportData data = Rows({{10, 5.0}, {11, 3.0}});
  struct Case {
    int kind;
    TChartSeriesKind seriesKind;
    int opacity;
    int lineWidth;
  };
  const Case cases[] = {{0, TChartSeriesKind::kLine, 255, 3},
                        {1, TChartSeriesKind::kBar, 220, 1},
                        {2, TChartSeriesKind::kArea, 128, 2},
                        {9, TChartSeriesKind::kArea, 128, 2}};
  for (const Case& c : cases) {
    const TChartPlan plan = BuildTrendChart(data, QStringLiteral("%.0f"), {0, c.kind, false, true});
    ASSERT_EQ(plan.series.size(), 2u);
    EXPECT_EQ(plan.series[1].kind, c.seriesKind) << c.kind;
    EXPECT_EQ(plan.series[1].opacity, c.opacity) << c.kind;
    EXPECT_EQ(plan.series[1].lineWidth, c.lineWidth) << c.kind;
    EXPECT_EQ(plan.series[1].name, "Row 11");
    // "%.0f" rounds the first row's 5.0 to "5". This does not depend on the kind.
    EXPECT_EQ(ValueLabels(plan.series[0]), Texts({"5"}));
  }
  // Bars of the second row sit in group 1, one group per drawn row.
  EXPECT_EQ(BuildTrendChart(data, "%.0f", {0, 1, false, true}).series[1].groupIndex, 1);
  // Every row hidden: no series, no captions.
  for (TTrendData& row : data.Rows) row.Visible = 0;
  // Default options and no visible rows give a plan with no series at all. The summary chart, by
  // contrast, keeps one empty series.
  EXPECT_TRUE(BuildTrendChart(data, "%.2f", {}).series.empty());
}

TEST_F(ChartPlan, ValueFormats) {
  EXPECT_EQ(ValueFormatForDecimals(0), "%.0f");
  EXPECT_EQ(ValueFormatForDecimals(1), "%.1f");
  EXPECT_EQ(ValueFormatForDecimals(2), "%.2f");
  EXPECT_EQ(ValueFormatForDecimals(3), "%.3f");
  // Counts above three decimals fall back to two.
  EXPECT_EQ(ValueFormatForDecimals(7), "%.2f");
  GetSettings().SetFormats(QStringLiteral("dd.MM.yyyy"), u',', u'.');
  // With "," as decimal and "." as thousands separator, 1234.5 becomes "1.234,500".
  EXPECT_EQ(FormatChartValue("%.3f", 1234.5), "1.234,500");
  EXPECT_EQ(FormatChartValue("%.0f", -2.4), "-2");
  // A zero width flag still gives one decimal: 62.54 becomes "62,5".
  EXPECT_EQ(FormatChartValue("%0.1f", 62.54), "62,5");
}

class BudgetChartTest : public ::testing::Test {
 protected:
  // Monthly periods of 2024, each with a target of -100 (a spending budget).
  static dalvo::TBudgetHistoryList Periods(std::initializer_list<double> actuals) {
    dalvo::TBudgetHistoryList periods;
    int month = 1;
    for (double actual : actuals) {
      dalvo::TBudgetHistory& p = periods.emplace_back();
      p.firstDay = Day(2024, month, 1);
      p.lastDay =
          Day(2024, month, dalvo::ADate::DaysInMonth(2024, static_cast<int16_t>(month - 1)));
      p.target = -100.0;
      // Spending is stored as a negative amount, so an actual of 130 is stored as -130 against the
      // -100 target.
      p.actual = -actual;
      p.inRange = 1;
      ++month;
    }
    return periods;
  }

  TChartPlan Chart(bool spending, const dalvo::TBudgetHistoryList& periods, uint32_t depth,
                   bool history) {
    // Every chart uses the fixture's database and its euro currency, so amounts in series names
    // end in "€".
    return BuildBudgetChart(w.Db(), spending, periods, w.eur, depth, history,
                            TBudgetChartTexts::Localized());
  }

  report_test::TReportWorld w;
};

TEST_F(BudgetChartTest, OverspendingAndTheAverage) {
  // Spending with a depth of 7, using the forecast order: both periods are within reach.
  const TChartPlan plan = Chart(true, Periods({130, 60}), 7, false);
  ASSERT_EQ(plan.series.size(), 4u);
  EXPECT_EQ(plan.series[0].name, "Actual");
  // The Actual bar stops at the target: 130 is cut to 100, while 60 stays 60.
  EXPECT_EQ(Values(plan.series[0]), (std::vector<double>{100, 60}));
  EXPECT_EQ(plan.series[1].name, "Overexpenditure");
  EXPECT_EQ(plan.series[1].color, 0xED561Bu);
  EXPECT_TRUE(plan.series[1].showInLegend);
  // The part over the target, 130 - 100 = 30, is drawn on top. The second period has nothing over.
  EXPECT_EQ(Values(plan.series[1]), (std::vector<double>{30, 0}));
  EXPECT_EQ(ValueLabels(plan.series[1]), Texts({"30.00", "0.00"}));
  EXPECT_EQ(plan.series[2].name, "Remainder");
  // What is left of the target: 0 for the first period and 100 - 60 = 40 for the second.
  EXPECT_EQ(Values(plan.series[2]), (std::vector<double>{0, 40}));
  EXPECT_EQ(plan.series[3].name, QString::fromUtf8("Average: 95.00 €"));
  // The average of the real actuals, (130 + 60) / 2 = 95, drawn as a flat line across every
  // period.
  EXPECT_EQ(Values(plan.series[3]), (std::vector<double>{95, 95}));
  EXPECT_EQ(plan.periodCaptions, (QStringList{"January 2024", "February 2024"}));
  EXPECT_EQ(plan.rangeTo, 1);
  EXPECT_TRUE(plan.zeroBased);
}

TEST_F(BudgetChartTest, WhichPeriodsAreDrawn) {
  dalvo::TBudgetHistoryList twelve = Periods({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The history takes the last depth + 1, the forecast the first.
  TChartPlan plan = Chart(true, twelve, 7, true);
  // With history the last depth + 1 = 8 of the twelve months are drawn, months 5 to 12.
  EXPECT_EQ(Values(plan.series[0]), (std::vector<double>{5, 6, 7, 8, 9, 10, 11, 12}));
  plan = Chart(true, twelve, 7, false);
  // Without history the first eight months are drawn instead, months 1 to 8.
  EXPECT_EQ(Values(plan.series[0]), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
  // A period outside the budget's dates is left out, not replaced.
  std::next(twelve.begin(), 10)->inRange = 0;
  // Month 11 drops out of the last eight and is not replaced by month 4, leaving 7 points.
  EXPECT_EQ(Chart(true, twelve, 7, true).series[0].points.size(), 7u);
  // Depth 0: the current period alone, and no average line.
  plan = Chart(true, twelve, 0, true);
  EXPECT_EQ(Values(plan.series[0]), std::vector<double>{12});
  // Three series without the average line: Actual, the second series and Remainder.
  EXPECT_EQ(plan.series.size(), 3u);
  // Nothing to draw.
  plan = Chart(true, {}, 7, true);
  EXPECT_EQ(plan.series.size(), 3u);
  EXPECT_TRUE(plan.series[0].points.empty());
  EXPECT_TRUE(plan.periodCaptions.isEmpty());
  // An empty list still gives the three series, each with no points, and the last index is -1.
  EXPECT_EQ(plan.rangeTo, -1);
}

TEST_F(BudgetChartTest, OddAmounts) {
  // Within the target: the second series stays out of the legend.
  EXPECT_FALSE(Chart(true, Periods({50, 60}), 7, false).series[1].showInLegend);
  // Refunds outweigh spending: a bar below the axis, more than the target left.
  TChartPlan plan = Chart(true, Periods({-20}), 0, false);
  // A net refund of 20 is drawn as -20 in the Actual series.
  EXPECT_EQ(Values(plan.series[0]), std::vector<double>{-20});
  // The remainder is the target less the actual: 100 - (-20) = 120.
  EXPECT_EQ(Values(plan.series[2]), std::vector<double>{120});
  // A target of 0 with spending of 50.
  dalvo::TBudgetHistoryList zero = Periods({50});
  zero.front().target = 0;
  plan = Chart(true, zero, 0, false);
  // With a zero target the Actual bar is cut to 0, and all 50 counts as overspending.
  EXPECT_EQ(Values(plan.series[0]), std::vector<double>{0});
  EXPECT_EQ(Values(plan.series[1]), std::vector<double>{50});
  EXPECT_EQ(Values(plan.series[2]), std::vector<double>{0});
  // A savings target exceeded: "Saved" in blue.
  dalvo::TBudgetHistoryList saving = Periods({0});
  saving.front().target = 100;
  saving.front().actual = 150;
  // false selects a savings budget. Here the target and the actual are both positive.
  plan = Chart(false, saving, 0, false);
  EXPECT_EQ(plan.series[1].name, "Saved");
  EXPECT_EQ(plan.series[1].color, 0x058DC7u);
  // The Actual bar stops at the 100 target. The 50 above it is shown as "Saved".
  EXPECT_EQ(Values(plan.series[0]), std::vector<double>{100});
  EXPECT_EQ(Values(plan.series[1]), std::vector<double>{50});
}

}  // namespace
