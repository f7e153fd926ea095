#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

#include "db/entries/budget_history.h"
#include "ui/reports/chart_plan.h"
#include "ui/reports/report_data.h"

class QChart;
class QChartView;
class TChartRenderer;

namespace VTUtils {
class IPrintCanvas;
}

namespace dalvo {
class TDataBase;
}

// The frame that draws every chart of the program: the Reports page's
// summary (pie or bars) and trend (lines, bars or areas) charts of a report,
// and the Budget page's history and forecast charts of a budget.
//
// A host binds it once with Init, sets its texts with Localize, and for each
// chart calls Clear, then one of the Show operations (each adds its series to
// what is there). Print puts the chart on a printer page.
//
// The Budget page draws a budget's chart with
//
//   chartFrame->Clear();
//   chartFrame->ShowBudget(spending, periods, currencyId, depth, history);
//
// where periods is the budget's history list (oldest first, the current
// period last; history set) or its forecast list (the current period first;
// history clear), depth the number of periods besides one to draw, and
// spending set for a spending budget (amounts stored negative).
class TChartFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TChartFrame(QWidget* parent = nullptr);
  ~TChartFrame() override;

  // Binds the frame to the database (currencies and amounts) and to the
  // host's section (the host's own followed by "_Charts"; nothing is kept
  // there). A second Init does nothing.
  void Init(dalvo::TDataBase& database, const QString& section);
  // Unbinds the frame; the chart keeps what it shows.
  void Done();
  bool IsInitialised() const { return database_ != nullptr; }
  const QString& Section() const { return section_; }

  // The month names and the budget chart's texts in the interface language;
  // the next budget chart uses them.
  void Localize();

  // Summary kind 0 pie, 1 bar; trend kind 0 line, 1 bar, 2 area; the
  // chart's own legend and the value labels. Draws nothing.
  void SetOptions(int summaryKind, int trendKind, bool showLegend, bool showValues);
  const TChartOptions& Options() const { return options_; }

  // Empties the chart (while bound).
  void Clear();
  // One point per shown row: a pie or bars of the rows' totals.
  void ShowSummary(const TReportData& data, uint64_t currencyId);
  // One series per shown row over the periods, with the period captions
  // (while bound).
  void ShowTrend(const TReportData& data, uint64_t currencyId);
  // The budget chart (while bound); see the class comment.
  void ShowBudget(bool spending, const dalvo::TBudgetHistoryList& periods, uint64_t currencyId,
                  uint32_t depth, bool history);

  // Prints the chart at position on the canvas's current page, stretched
  // between the margins at the aspect ratio (height / width) and squeezed
  // above the bottom margin when it does not fit; moves position below it.
  // The print job is open; no page is begun.
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int margin, double aspectRatio) const;
  // The chart as printed: 1200 pixels wide, 1200 × ratio high.
  QImage PrintImage(double aspectRatio) const;

  // What the chart shows.
  const TChartPlan& Plan() const { return plan_; }
  const QStringList& PeriodCaptions() const { return periodCaptions_; }
  QChart* Chart() const;
  const TChartRenderer& Renderer() const { return *renderer_; }

 private:
  void Draw(TChartPlan added);

  dalvo::TDataBase* database_ = nullptr;
  QString section_ = QStringLiteral("ChartSettings");
  TChartOptions options_;
  TChartPlan plan_;
  QStringList periodCaptions_;
  TBudgetChartTexts budgetTexts_;
  QChartView* view_;
  TChartRenderer* renderer_;
};
