#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

#include "db/entries/budget_history.h"
#include "ui/reports/report_data.h"

namespace dalvo {
class TDataBase;
}

// What a chart shows, without a toolkit: its series with their colours,
// points, value labels and legend entries, and the axes, range and period
// captions. The builders below turn report and budget data into it; the
// chart frame draws it with Qt Charts, on screen and for printing.

enum class TChartSeriesKind { kLine, kArea, kBar, kStackedBar, kPie };

struct TChartPoint {
  double value = 0.0;
  QString caption;     // X caption of a summary bar; legend text of a pie slice
  uint32_t color = 0;  // 0xRRGGBB, while hasColor
  bool hasColor = false;
};

struct TChartSeries {
  TChartSeriesKind kind = TChartSeriesKind::kLine;
  QString name;  // legend text
  bool showInLegend = true;
  uint32_t color = 0;      // fill, 0xRRGGBB
  uint32_t lineColor = 0;  // line or border, 0xRRGGBB
  int opacity = 255;       // of the fill, 0..255
  int lineOpacity = 255;
  int lineWidth = 1;
  bool showValues = false;
  bool percentValues = false;                    // a pie labels each slice with its share
  QString valueFormat = QStringLiteral("%.2f");  // printf style: "%.<digits>f"
  int groupIndex = 0;                            // side-by-side bars of one period
  int valueWidth = 100;                          // bar width in percent of its slot
  std::vector<TChartPoint> points;               // at X positions 0, 1, 2 ...
};

struct TChartPlan {
  std::vector<TChartSeries> series;
  bool axes = true;            // a pie has none
  bool gridVisible = true;     // dotted Y grid
  bool legendVisible = false;  // the chart's legend
  bool zeroBased = false;      // the value range always holds 0
  bool stackedTotals = false;  // a label with the total above each stacked bar
  int barSpacing = 30;         // percent of a slot between groups of bars
  int rangeFrom = 0;           // the X positions shown
  int rangeTo = -1;
  // Captions under the X axis, one per position, in two alternating rows;
  // empty where the bars carry their own captions.
  QStringList periodCaptions;
};

// The options of the report tool bar's Chart menu.
struct TChartOptions {
  int summaryKind = 0;  // 0 pie, 1 bar
  int trendKind = 0;    // 0 line, 1 bar, 2 area (any other: area)
  bool showLegend = false;
  bool showValues = false;
};

// The texts of the budget chart.
struct TBudgetChartTexts {
  QString actual;
  QString remainder;
  QString overexpenditure;
  QString saved;
  QString average;
  QStringList monthNames;  // 12, January first

  static TBudgetChartTexts Localized();
};

// The colours of rows without a colour of their own, by position.
extern const std::array<uint32_t, 12> kChartPalette;

// A row's colour: its own, or the palette's by its position among all rows
// (hidden ones included, so hiding a row moves no other colour).
uint32_t ReportRowColor(const TTrendData& row, int position);

// The value format of an amount in a currency with that many decimals:
// "%.0f" to "%.3f"; "%.2f" for any other number.
QString ValueFormatForDecimals(int decimals);
// The value format of a currency of the database; "%.2f" when it cannot be
// found (id 0, gone, hidden from the user).
QString CurrencyValueFormat(const dalvo::TDataBase& db, uint64_t currencyId);
// A value written in a "%.<digits>f" format with the separators of the
// settings, without a currency sign.
QString FormatChartValue(const QString& format, double value);

// The texts of a series' value labels, one per point: the value in the
// series' format, or a pie slice's share of the whole in percent.
std::vector<QString> ValueLabels(const TChartSeries& series);

// A summary chart: one point per shown row (its total), as a pie or bars.
TChartPlan BuildSummaryChart(const TReportData& data, const QString& valueFormat,
                             const TChartOptions& options);
// A trend chart: one series per shown row over the periods, with the
// period captions.
TChartPlan BuildTrendChart(const TReportData& data, const QString& valueFormat,
                           const TChartOptions& options);

// The periods a budget chart draws: of the first depth + 1 periods (or the
// last, for the history) those that overlap the budget's dates.
std::vector<const dalvo::TBudgetHistory*> ChooseBudgetPeriods(
    const dalvo::TBudgetHistoryList& periods, uint32_t depth, bool history);

// A budget chart: per period a stacked bar of what was used of the target,
// what went beyond it and what is left, and a line at the average.
// Amounts of a spending budget are stored negative and shown reversed.
TChartPlan BuildBudgetChart(const dalvo::TDataBase& db, bool spending,
                            const dalvo::TBudgetHistoryList& periods, uint64_t currencyId,
                            uint32_t depth, bool history, const TBudgetChartTexts& texts);
