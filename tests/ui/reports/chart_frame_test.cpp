/*
 * Tests TChartFrame and its renderer across summary, trend and budget charts. The fixture
 * initialises an 800 by 500 frame against a report world's database and a settings key, then shows
 * it. Report builds two rows over three monthly periods. Each test clears the frame, sets options,
 * calls a Show method and then processes events, so layout has run before it reads the renderer's
 * value labels, captions, axis amounts and item positions. Labels are checked for overlap, lane
 * placement, containment in the plot or chart, and number formatting.
 */
#include <gtest/gtest.h>

#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QValueAxis>
#include <cmath>
#include <set>

#include "services/process_services.h"
#include "tests/ui/reports/report_fixture.h"
#include "ui/reports/chart_frame.h"
#include "ui/reports/chart_renderer.h"

using report_test::Day;

namespace {

class ChartFrameTest : public ::testing::Test {
 protected:
  ChartFrameTest() {
    frame.resize(800, 500);
    frame.Init(w.Db(), QStringLiteral("ReportSettings_Charts"));
    frame.Localize();
    frame.show();
  }

  // Car 100.00 and Food 60.00 over three months.
  static TReportData Report() {
    TReportData data;
    data.PeriodKind = kPeriodMonth;
    // Each row's Values has one entry per period, to match PeriodCount of 3.
    TTrendData& car = data.Rows.emplace_back(10, 3);
    car.Name = QStringLiteral("Car");
    car.Value = 100;
    car.Values = {0, 100, 0};
    TTrendData& food = data.Rows.emplace_back(11, 3);
    food.Name = QStringLiteral("Food");
    food.Value = 60;
    food.Values = {60, 0, 0};
    data.PeriodCount = 3;
    data.Labels = {"January 2025", "February 2025", "March 2025"};
    return data;
  }

  // Labels of the visible legend markers, in legend order.
  QStringList VisibleMarkers() const {
    QStringList names;
    for (QLegendMarker* marker : frame.Chart()->legend()->markers())
      if (marker->isVisible()) names.append(marker->label());
    return names;
  }

  report_test::TReportWorld w;
  TChartFrame frame;
};

TEST_F(ChartFrameTest, SummaryBarsShowTheirValues) {
  frame.Clear();
  frame.SetOptions(1, 0, true, true);
  frame.ShowSummary(Report(), w.eur);
  QCoreApplication::processEvents();
  // Value labels and captions follow the row order. Both legend markers exist, but none is visible
  // in this summary.
  EXPECT_EQ(frame.Renderer().ValueLabelTexts(), (QStringList{"100.00", "60.00"}));
  EXPECT_EQ(frame.Renderer().CaptionTexts(), (QStringList{"Car", "Food"}));
  EXPECT_TRUE(VisibleMarkers().isEmpty());
  EXPECT_EQ(frame.Chart()->legend()->markers().size(), 2);
  // Each Show adds; Clear empties.
  frame.Clear();
  EXPECT_TRUE(frame.Chart()->series().isEmpty());
  EXPECT_TRUE(frame.Renderer().ValueLabelTexts().isEmpty());
}

// Period captions stand in one row below the plot while they fit there;
// in a narrow chart neighbours alternate between two rows.
TEST_F(ChartFrameTest, TrendCaptionsTakeOneRowOrTwo) {
  frame.resize(800, 400);
  frame.Clear();
  frame.SetOptions(0, 0, true, false);
  frame.ShowTrend(Report(), w.eur);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame.Chart()->series().size(), 2);
  EXPECT_EQ(VisibleMarkers(), (QStringList{"Car", "Food"}));
  EXPECT_EQ(frame.Renderer().CaptionTexts(),
            (QStringList{"January 2025", "February 2025", "March 2025"}));
  const auto& labels = frame.Renderer().Labels();
  ASSERT_EQ(labels.size(), 3u);
  for (const auto& label : labels) ASSERT_TRUE(label.Shown());
  // Gives each caption's top relative to the plot bottom. 6 is the first row, and 20 is the second
  // row used when captions are crowded.
  const auto rowOffsets = [&] {
    std::vector<double> offsets;
    const double plotBottom = frame.Chart()->plotArea().bottom();
    for (const auto& label : labels) offsets.push_back(label.item->pos().y() - plotBottom);
    return offsets;
  };
  EXPECT_EQ(rowOffsets(), (std::vector<double>{6, 6, 6}));
  EXPECT_LT(labels[0].item->pos().x(), labels[1].item->pos().x());
  // Narrow, the captions follow the plot area into two rows.
  frame.resize(220, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(rowOffsets(), (std::vector<double>{6, 20, 6}));
  frame.resize(800, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(rowOffsets(), (std::vector<double>{6, 6, 6}));
}

// A low plot keeps every second (third ...) of its grid lines, so that the
// amounts beside them are not cut to dots; tall again, it shows them all.
TEST_F(ChartFrameTest, LowPlotKeepsFewerGridLines) {
  frame.resize(800, 400);
  frame.Clear();
  frame.SetOptions(0, 0, true, false);
  frame.ShowTrend(Report(), w.eur);
  QCoreApplication::processEvents();
  auto* axis = qobject_cast<QValueAxis*>(frame.Chart()->axes(Qt::Vertical).value(0));
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->tickType(), QValueAxis::TicksFixed);
  // The spacing of fixed ticks. For example, a 0 to 100 axis with 6 ticks has a step of 20.
  const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
  // An amount beside each grid line kept.
  EXPECT_EQ(frame.Renderer().AxisLabelTexts().size(), axis->tickCount());
  // At a height of 130 the axis switches to dynamic ticks whose interval is a whole multiple of
  // the fixed step.
  frame.resize(800, 130);
  QCoreApplication::processEvents();
  EXPECT_EQ(axis->tickType(), QValueAxis::TicksDynamic);
  EXPECT_GT(axis->tickInterval(), step);
  const double multiple = axis->tickInterval() / step;
  EXPECT_DOUBLE_EQ(multiple, std::round(multiple));
  const double span = axis->max() - axis->min();
  // One amount per kept line. With a span of 100 and an interval of 40, floor(2.5) + 1 gives 3.
  // The 1e-9 keeps an exact fit such as 100 / 20 from rounding down.
  EXPECT_EQ(frame.Renderer().AxisLabelTexts().size(),
            static_cast<qsizetype>(std::floor(span / axis->tickInterval() + 1e-9)) + 1);
  frame.resize(800, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(axis->tickType(), QValueAxis::TicksFixed);
  EXPECT_EQ(frame.Renderer().AxisLabelTexts().size(), axis->tickCount());
}

TEST_F(ChartFrameTest, NamesAreNeverMarkup) {
  TReportData data = Report();
  // A name with markup must show as plain text in every legend, for both summary kinds and for the
  // trend.
  const QString name = QStringLiteral("<b>Tom & Jerry</b>");
  data.Rows.front().Name = name;
  auto noMarkup = [this] {
    QCoreApplication::processEvents();
    for (QLegendMarker* marker : frame.Chart()->legend()->markers())
      EXPECT_EQ(marker->label().contains("<b>"), false) << marker->label().toStdString();
  };
  for (int summaryKind : {0, 1}) {
    frame.Clear();
    frame.SetOptions(summaryKind, 0, true, false);
    frame.ShowSummary(data, w.eur);
    noMarkup();
  }
  // The bars' own captions are plain text items: the name as written.
  EXPECT_EQ(frame.Renderer().CaptionTexts().value(0), name);
  frame.Clear();
  frame.ShowTrend(data, w.eur);
  noMarkup();
}

TEST_F(ChartFrameTest, CrowdedCaptionsDoNotOverlap) {
  TReportData data;
  TTrendData& row = data.Rows.emplace_back(10, 365);
  row.Name = QStringLiteral("Car");
  for (int day = 1; day <= 365; ++day) data.Labels.append(QStringLiteral("Day %1").arg(day));
  data.PeriodCount = 365;
  frame.Clear();
  frame.ShowTrend(data, w.eur);
  QCoreApplication::processEvents();
  // The right edge of the last shown caption in each of two lanes. Every shown caption must start
  // to the right of its lane's edge.
  double end[2] = {-1e9, -1e9};
  int shown = 0;
  for (const TChartRenderer::TLabel& label : frame.Renderer().Labels()) {
    if (!label.Shown()) continue;
    ++shown;
    EXPECT_GT(label.item->pos().x(), end[label.lane]);
    end[label.lane] = label.item->pos().x() + label.item->boundingRect().width();
  }
  EXPECT_GT(shown, 5);
  // More than 5 and fewer than 365 shown means some captions are dropped, but not all.
  EXPECT_LT(shown, 365);
}

// Two rows of close values over a month of days: labels of different
// series would sit on each other, and the first ones would reach over the
// Y axis's own numbers.
TEST_F(ChartFrameTest, ValueLabelsOfAllSeriesDoNotOverlap) {
  TReportData data;
  for (uint64_t id : {10, 11}) {
    TTrendData& row = data.Rows.emplace_back(id, 30);
    row.Name = QStringLiteral("Row %1").arg(id);
    // The rows overlap in value: row 10 runs 1010 to 1012 and row 11 runs 1011 to 1013, so their
    // labels compete for the same space.
    for (int i = 0; i < 30; ++i) row.Values[i] = 1000.0 + double(id) + i % 3;
  }
  data.PeriodCount = 30;
  for (int trendKind : {0, 1, 2}) {
    frame.Clear();
    frame.SetOptions(0, trendKind, true, true);
    frame.ShowTrend(data, w.eur);
    QCoreApplication::processEvents();
    const QRectF plot = frame.Chart()->plotArea();
    std::vector<QRectF> boxes;
    std::set<const QAbstractSeries*> series;
    for (const TChartRenderer::TLabel& label : frame.Renderer().Labels()) {
      // Only shown value labels are checked. Each must stay within the plot's width, with half a
      // pixel of slack, and must not overlap any earlier one. This holds for each of the three
      // trend kinds.
      if (label.caption || !label.Shown()) continue;
      const QRectF box(label.item->pos(), label.item->boundingRect().size());
      EXPECT_GE(box.left(), plot.left() - 0.5) << trendKind;
      EXPECT_LE(box.right(), plot.right() + 0.5) << trendKind;
      for (const QRectF& other : boxes) EXPECT_FALSE(box.intersects(other)) << trendKind;
      boxes.push_back(box);
      series.insert(label.series.data());
    }
    EXPECT_GT(boxes.size(), 3u) << trendKind;
  }
}

TEST_F(ChartFrameTest, BudgetChartListsItsSeries) {
  dalvo::TBudgetHistoryList periods;
  for (double actual : {130.0, 60.0}) {
    dalvo::TBudgetHistory& p = periods.emplace_back();
    // After emplace_back, size is 1 for the first period and 2 for the second, giving January and
    // then February.
    p.firstDay = Day(2025, periods.size() == 1 ? 1 : 2, 1);
    p.lastDay = Day(2025, periods.size() == 1 ? 1 : 2, 28);
    p.target = -100;
    p.actual = -actual;
    p.inRange = 1;
  }
  frame.Clear();
  frame.ShowBudget(true, periods, w.eur, 7, true);
  QCoreApplication::processEvents();
  // The average of the actuals, (130 + 60) / 2, is 95.
  EXPECT_EQ(VisibleMarkers(), (QStringList{"Actual", "Overexpenditure", "Remainder",
                                           QString::fromUtf8("Average: 95.00 €")}));
  EXPECT_EQ(frame.PeriodCaptions().size(), 2);
  // The excess sits inside its bar; the totals stand above the bars.
  EXPECT_EQ(frame.Renderer().ValueLabelTexts(), (QStringList{"30.00", "130.00", "100.00"}));
}

// Eight bars with captions wider than their slots: the first and last
// captions stay within the chart.
TEST_F(ChartFrameTest, BudgetCaptionsStayWithinTheChart) {
  dalvo::TBudgetHistoryList periods;
  // Twelve monthly periods are given, yet eight captions are expected.
  for (int month = 1; month <= 12; ++month) {
    dalvo::TBudgetHistory& p = periods.emplace_back();
    p.firstDay = Day(2025, month, 1);
    p.lastDay = Day(2025, month, 28);
    p.target = -100;
    p.actual = -50;
    p.inRange = 1;
  }
  frame.Clear();
  frame.ShowBudget(true, periods, w.eur, 7, true);
  QCoreApplication::processEvents();
  ASSERT_EQ(frame.PeriodCaptions().size(), 8);
  // The chart's own rectangle from its origin. Every shown caption box must lie wholly inside it.
  const QRectF chart(QPointF(0, 0), frame.Chart()->size());
  int shown = 0;
  for (const TChartRenderer::TLabel& label : frame.Renderer().Labels()) {
    if (!label.caption || !label.Shown()) continue;
    ++shown;
    const QRectF box(label.item->pos(), label.item->boundingRect().size());
    EXPECT_TRUE(chart.contains(box)) << label.text.toStdString();
  }
  EXPECT_GE(shown, 2);
}

// The amounts beside the value axis show the separators of the settings, as
// the bars' own labels do: whole amounts on the budget history chart of a
// spending near 40 000 and on a trend over its months, amounts with decimals
// where the range is small.
TEST_F(ChartFrameTest, AxisAmountsFollowTheNumberFormat) {
  // Sets ',' as the decimal separator and a no-break space as the thousands separator.
  GetSettings().SetFormats(GetSettings().FormatSettings.ShortDateFormat, u',', u'\u00A0');
  dalvo::TBudgetHistoryList periods;
  for (double actual : {38053.89, 12000.0}) {
    dalvo::TBudgetHistory& p = periods.emplace_back();
    // After emplace_back, size is 1 and then 2, so the periods fall in January and February.
    p.firstDay = Day(2025, static_cast<int>(periods.size()), 1);
    p.lastDay = Day(2025, static_cast<int>(periods.size()), 28);
    p.target = -40000;
    p.actual = -actual;
    p.inRange = 1;
  }
  frame.Clear();
  frame.ShowBudget(true, periods, w.eur, 7, true);
  QCoreApplication::processEvents();
  const QString nbsp(QChar(0x00A0));
  EXPECT_EQ(frame.Renderer().AxisLabelTexts(),
            (QStringList{"0", "10" + nbsp + "000", "20" + nbsp + "000", "30" + nbsp + "000",
                         "40" + nbsp + "000"}));
  // The 40 000 target appears among the value labels with two decimals.
  EXPECT_TRUE(frame.Renderer().ValueLabelTexts().contains("40" + nbsp + "000,00"))
      << frame.Renderer().ValueLabelTexts().join(u'|').toStdString();

  TReportData trend = Report();
  trend.Rows.front().Values = {12000, 26000, 31000};
  frame.Clear();
  frame.SetOptions(0, 1, false, false);
  frame.ShowTrend(trend, w.eur);
  QCoreApplication::processEvents();
  const QStringList whole = frame.Renderer().AxisLabelTexts();
  ASSERT_GE(whole.size(), 3);
  EXPECT_TRUE(whole.contains("30" + nbsp + "000")) << whole.join(u'|').toStdString();

  // With a top value of 2, the axis amounts take two decimals, and each must be one digit, the
  // comma and two digits.
  trend.Rows.front().Values = {0.5, 1.25, 2};
  trend.Rows.back().Values = {0, 0, 0};
  frame.Clear();
  frame.ShowTrend(trend, w.eur);
  QCoreApplication::processEvents();
  const QStringList small = frame.Renderer().AxisLabelTexts();
  ASSERT_GE(small.size(), 3);
  EXPECT_EQ(small.first(), "0,00");
  for (const QString& text : small)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d,\\d\\d$")).match(text).hasMatch())
        << text.toStdString();
}

TEST_F(ChartFrameTest, NothingIsDrawnBeforeInit) {
  TChartFrame unbound;
  // Without Init, neither a trend nor a budget call draws any series.
  unbound.ShowTrend(Report(), 0);
  unbound.ShowBudget(true, {}, 0, 7, true);
  EXPECT_TRUE(unbound.Chart()->series().isEmpty());
}

TEST_F(ChartFrameTest, PrintImageKeepsItsRatio) {
  frame.Clear();
  frame.SetOptions(1, 0, false, true);
  frame.ShowSummary(Report(), w.eur);
  const QImage image = frame.PrintImage(0.6667);
  // The width stays 1200 and the height is the width times the ratio: 1200 × 0.6667 gives 800, and
  // 1200 × 0.5 gives 600.
  EXPECT_EQ(image.size(), QSize(1200, 800));
  EXPECT_EQ(frame.PrintImage(0.5).size(), QSize(1200, 600));
  // Something besides the white background was drawn.
  bool coloured = false;
  // Every fourth pixel in each direction is sampled, stopping at the first one that is not white.
  for (int y = 0; y < image.height() && !coloured; y += 4)
    for (int x = 0; x < image.width() && !coloured; x += 4)
      coloured = image.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_TRUE(coloured);
}

}  // namespace
