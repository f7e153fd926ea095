/*
 * Turns report rows and budget periods into toolkit-free TChartPlan descriptions, and supplies the
 * formatting helpers the renderer reuses for value labels. The summary and trend builders read
 * TReportData rows, skipping hidden ones but still counting them for palette colours. The budget
 * builder first picks periods with ChooseBudgetPeriods, then builds three stacked series and, for
 * two or more periods, an average line. Value formats are "%.Nf"-style strings, and
 * FormatChartValue reads back only the digit count and formats through the settings' separators.
 */
#include "ui/reports/chart_plan.h"

#include <algorithm>
#include <cmath>

#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"

// Twelve entries indexed modulo their count by ReportRowColor, so row position 12 reuses entry 0.
const std::array<uint32_t, 12> kChartPalette = {
    0x058DC7, 0x50B432, 0xED561B, 0xEDEF00, 0x24CBE5, 0x64E572,
    0xFF9655, 0xFFF263, 0xB2DEFF, 0x6AF9C4, 0xFECAA9, 0xFEF8B0,
};

TBudgetChartTexts TBudgetChartTexts::Localized() {
  TBudgetChartTexts texts;
  texts.actual = GetLocalizedText(26510, QStringLiteral("Actual"));
  texts.remainder = GetLocalizedText(2056, QStringLiteral("Remainder"));
  texts.overexpenditure = GetLocalizedText(26512, QStringLiteral("Overexpenditure"));
  texts.saved = GetLocalizedText(26506, QStringLiteral("Saved"));
  texts.average = GetLocalizedText(26501, QStringLiteral("Average"));
  texts.monthNames = LocalizedMonthNames();
  return texts;
}

uint32_t ReportRowColor(const TTrendData& row, int position) {
  if (row.HasColor) return row.Color;
  // For example, position 13 takes entry 1, the same colour as position 1.
  return kChartPalette[static_cast<size_t>(position) % kChartPalette.size()];
}

QString ValueFormatForDecimals(int decimals) {
  // Only 0, 1 and 3 get formats of their own; 2 and any other value, negative or larger, fall back
  // to two decimals.
  switch (decimals) {
    case 0:
      return QStringLiteral("%.0f");
    case 1:
      return QStringLiteral("%.1f");
    case 3:
      return QStringLiteral("%.3f");
    default:
      return QStringLiteral("%.2f");
  }
}

QString CurrencyValueFormat(const dalvo::TDataBase& db, uint64_t currencyId) {
  // The entry is dynamic_cast, so an id naming some other kind of entry also yields null and two
  // decimals.
  const auto* currency =
      dynamic_cast<const dalvo::TCurrency*>(db.GetEntry(currencyId, dalvo::kTableGeneral));
  return ValueFormatForDecimals(currency != nullptr ? currency->decimalPlaces : 2);
}

QString FormatChartValue(const QString& format, double value) {
  // Only the "%.<digits>f" formats made here reach this; the digits are
  // read rather than the text handed to printf.
  int digits = 2;
  // Only the character right after the first dot is read: "%.2f" gives 2 and the pie's "%0.1f"
  // gives 1, and a format with no digit there keeps 2.
  const qsizetype dot = format.indexOf(QLatin1Char('.'));
  if (dot >= 0 && dot + 1 < format.size() && format.at(dot + 1).isDigit())
    digits = format.at(dot + 1).digitValue();
  // NaN and infinities skip the settings' formatter.
  if (!std::isfinite(value)) return QString::number(value);
  // The separators the user chose, as every amount shows them.
  return GetSettings().FormatNumber(value, digits);
}

std::vector<QString> ValueLabels(const TChartSeries& series) {
  std::vector<QString> labels;
  double total = 0.0;
  if (series.percentValues) {
    for (const TChartPoint& point : series.points) total += std::max(point.value, 0.0);
  }
  for (const TChartPoint& point : series.points) {
    double value = point.value;
    // Shares count only positive values, in line with the renderer clamping negative slices to
    // zero. For example, points 30, -10 and 10 give a total of 40 and shares of 75, 0 and 25; with
    // no positive value every label is 0.
    if (series.percentValues) value = total > 0 ? std::max(value, 0.0) * 100.0 / total : 0.0;
    labels.push_back(FormatChartValue(series.valueFormat, value));
  }
  return labels;
}

TChartPlan BuildSummaryChart(const TReportData& data, const QString& valueFormat,
                             const TChartOptions& options) {
  TChartPlan plan;
  TChartSeries series;
  // Each point carries its own colour and caption, so the series itself gets no legend entry.
  series.showInLegend = false;
  series.showValues = options.showValues;
  // Any kind other than 0 draws bars.
  if (options.summaryKind != 0) {
    series.kind = TChartSeriesKind::kBar;
    series.valueFormat = valueFormat;
  } else {
    // The pie's own legend lists the slices; each is labelled with its
    // share in percent.
    series.kind = TChartSeriesKind::kPie;
    series.percentValues = true;
    series.valueFormat = QStringLiteral("%0.1f");
    plan.axes = false;
    plan.gridVisible = false;
    // Only the pie uses showLegend; summary bars leave the chart's legend hidden.
    plan.legendVisible = options.showLegend;
  }
  int position = 0;
  for (const TTrendData& row : data.Rows) {
    if (row.Visible) {
      series.points.push_back({row.Value, row.Name, ReportRowColor(row, position), true});
    }
    // Hidden rows still advance the position, so hiding a row shifts no other row's colour.
    ++position;
  }
  // For example, three shown rows give rangeTo 2; with none shown it is -1, and the series is
  // still added with no points.
  plan.rangeTo = static_cast<int>(series.points.size()) - 1;
  plan.series.push_back(std::move(series));
  return plan;
}

TChartPlan BuildTrendChart(const TReportData& data, const QString& valueFormat,
                           const TChartOptions& options) {
  TChartPlan plan;
  plan.legendVisible = options.showLegend;
  plan.barSpacing = 30;
  int position = 0;
  int shown = 0;
  for (const TTrendData& row : data.Rows) {
    // The position advances before the visibility check for the same reason as in the summary.
    const uint32_t color = ReportRowColor(row, position++);
    if (!row.Visible) continue;
    TChartSeries series;
    series.name = row.Name;
    series.showValues = options.showValues;
    series.valueFormat = valueFormat;
    // Kind 0 draws lines, 1 bars, and any other value areas.
    if (options.trendKind == 0) {
      series.kind = TChartSeriesKind::kLine;
      series.lineColor = series.color = color;
      series.lineWidth = 3;
    } else if (options.trendKind == 1) {
      series.kind = TChartSeriesKind::kBar;
      series.opacity = 220;
      series.color = color;
      series.lineColor = color;
      // Counts only shown rows, so the side-by-side bars of a period leave no empty slot.
      series.groupIndex = shown;
      series.valueWidth = 90;
    } else {
      series.kind = TChartSeriesKind::kArea;
      series.opacity = 128;
      series.lineWidth = 2;
      series.lineColor = series.color = color;
    }
    for (double value : row.Values) series.points.push_back({value, QString(), 0, false});
    // The captions are taken once, with the first shown row; with no shown row the plan has
    // neither series nor captions.
    if (shown == 0) plan.periodCaptions = data.Labels;
    // Each shown row overwrites rangeTo, so the last shown row's length decides it.
    plan.rangeTo = static_cast<int>(row.Values.size()) - 1;
    plan.series.push_back(std::move(series));
    ++shown;
  }
  return plan;
}

std::vector<const dalvo::TBudgetHistory*> ChooseBudgetPeriods(
    const dalvo::TBudgetHistoryList& periods, uint32_t depth, bool history) {
  std::vector<const dalvo::TBudgetHistory*> chosen;
  const uint64_t count = periods.size();
  // Computed in 64 bits so that the largest depth plus one does not wrap.
  const uint64_t shown = uint64_t{depth} + 1;
  uint64_t i = 0;
  for (const dalvo::TBudgetHistory& period : periods) {
    // A forecast looks only at the first depth + 1 entries, indices 0 to depth.
    if (!history && i > depth) break;
    // A history looks at the last depth + 1 entries. For example, with 10 periods and depth 2,
    // indices 7, 8 and 9 give 3, 2 and 1, all within 3. Periods outside the budget's range then
    // drop out, so fewer may be drawn.
    const bool considered = !history || count - i <= shown;
    if (considered && period.inRange) chosen.push_back(&period);
    ++i;
  }
  return chosen;
}

TChartPlan BuildBudgetChart(const dalvo::TDataBase& db, bool spending,
                            const dalvo::TBudgetHistoryList& periods, uint64_t currencyId,
                            uint32_t depth, bool history, const TBudgetChartTexts& texts) {
  const std::vector<const dalvo::TBudgetHistory*> chosen =
      ChooseBudgetPeriods(periods, depth, history);
  const QString valueFormat = CurrencyValueFormat(db, currencyId);

  TChartPlan plan;
  plan.legendVisible = true;
  plan.zeroBased = true;
  plan.stackedTotals = true;
  plan.barSpacing = 1;

  auto stacked = [](const QString& name, uint32_t color, int opacity) {
    TChartSeries series;
    series.kind = TChartSeriesKind::kStackedBar;
    series.name = name;
    series.color = color;
    series.lineColor = color;
    series.opacity = opacity;
    return series;
  };
  TChartSeries actual = stacked(texts.actual, 0x50B432, 220);
  TChartSeries beyond = spending ? stacked(texts.overexpenditure, 0xED561B, 220)
                                 : stacked(texts.saved, 0x058DC7, 220);
  // Only this part carries value labels, and it enters the legend only once some period exceeds
  // its target.
  beyond.showValues = true;
  beyond.valueFormat = valueFormat;
  beyond.showInLegend = false;
  TChartSeries remainder = stacked(texts.remainder, 0xFFFFFF, 120);
  remainder.lineColor = 0xA0A0A0;  // a white bar needs a border on white

  double sum = 0.0;
  for (const dalvo::TBudgetHistory* period : chosen) {
    // Spending amounts are stored negative and are negated here. For example, a target of -500 and
    // an actual of -620 become 500 and 620.
    const double target = spending ? -period->target : period->target;
    const double actualAmount = spending ? -period->actual : period->actual;
    const QString caption = FormatPeriodText(period->firstDay.ToDateTime(),
                                             period->lastDay.ToDateTime(), texts.monthNames);
    plan.periodCaptions.append(caption);
    // The three parts stack per period. With 500 and 620 they are 500, 120 and 0, for a bar top of
    // 620; with 500 and 380 they are 380, 0 and 120, for a top of 500.
    actual.points.push_back({std::min(target, actualAmount), caption, 0, false});
    const double excess = actualAmount > target ? actualAmount - target : 0.0;
    if (excess > 0) beyond.showInLegend = true;
    beyond.points.push_back({excess, QString(), 0, false});
    remainder.points.push_back(
        {actualAmount < target ? target - actualAmount : 0.0, QString(), 0, false});
    // The average is of the actual amounts, not of the targets.
    sum += actualAmount;
  }
  const int n = static_cast<int>(chosen.size());
  plan.series.push_back(std::move(actual));
  plan.series.push_back(std::move(beyond));
  plan.series.push_back(std::move(remainder));
  // With a single period the average line is left out; each of its n points holds the same value.
  if (n > 1) {
    const double average = sum / n;
    TChartSeries line;
    line.kind = TChartSeriesKind::kLine;
    line.name = texts.average + QStringLiteral(": ") +
                QString::fromStdU16String(db.FormatAmount(average, currencyId, true));
    line.opacity = 64;
    line.lineColor = line.color = 0x000000;
    line.lineWidth = 2;
    for (int i = 0; i < n; ++i) line.points.push_back({average, QString(), 0, false});
    plan.series.push_back(std::move(line));
  }
  // With no chosen period this gives -1.
  plan.rangeTo = n - 1;
  return plan;
}
