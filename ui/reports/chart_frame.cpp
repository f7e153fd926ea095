/*
 * Wraps a Qt chart view in a widget that holds the current chart description (plan_) and hands it
 * to a TChartRenderer each time it changes. Init stores a database pointer that gates Clear,
 * ShowTrend and ShowBudget, while ShowSummary also runs unbound and falls back to two decimals.
 * Each Show call builds a plan with the chart_plan builders and passes it through Draw, which
 * appends its series to those already held, so a host calls Clear first for a fresh chart.
 * Printing renders the stored plan again in an off-screen view of fixed width, so the on-screen
 * view is not resized.
 */
#include "ui/reports/chart_frame.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/print_canvas.h"
#include "ui/reports/chart_renderer.h"

namespace {

// The chart view's look: white, no frame, no animations.
void SetUpView(QChartView& view) {
  view.setRenderHint(QPainter::Antialiasing);
  view.setFrameShape(QFrame::NoFrame);
  QChart* chart = view.chart();
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundRoundness(0);
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->layout()->setContentsMargins(0, 0, 0, 0);
}

}  // namespace

TChartFrame::TChartFrame(QWidget* parent)
    : QWidget(parent), view_(new QChartView(this)), renderer_(nullptr) {
  setObjectName(QStringLiteral("ChartFrame"));
  view_->setObjectName(QStringLiteral("Chart"));
  SetUpView(*view_);
  // Parented to the frame, so Qt deletes it with the widget; it draws into the view's own chart,
  // set up just above.
  renderer_ = new TChartRenderer(view_->chart(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  // Keeps the twelve-entry shape of the month names until Localize replaces the whole text set.
  budgetTexts_.monthNames = QStringList(12, QString());
}

TChartFrame::~TChartFrame() = default;

QChart* TChartFrame::Chart() const { return view_->chart(); }

void TChartFrame::Init(dalvo::TDataBase& database, const QString& section) {
  // A repeated Init keeps the first database and section; Done has to run before the frame can be
  // bound again.
  if (IsInitialised()) return;
  database_ = &database;
  section_ = section;
}

// Only the pointer is dropped; plan_ and the drawn chart stay, but Clear, ShowTrend and ShowBudget
// then return at once.
void TChartFrame::Done() { database_ = nullptr; }

void TChartFrame::Localize() {
  // A budget chart already drawn keeps its old texts until it is drawn again.
  budgetTexts_ = TBudgetChartTexts::Localized();
  view_->setAccessibleName(GetLocalizedText(21020, QStringLiteral("Chart")));
}

void TChartFrame::SetOptions(int summaryKind, int trendKind, bool showLegend, bool showValues) {
  // Only stored; the next ShowSummary or ShowTrend reads them.
  options_ = {summaryKind, trendKind, showLegend, showValues};
}

void TChartFrame::Clear() {
  if (!IsInitialised()) return;
  // Flags such as axes and legend stay from the last plan, and periodCaptions_ is left as it was;
  // rendering an empty series list leaves an empty chart.
  plan_.series.clear();
  plan_.periodCaptions.clear();
  renderer_->Render(plan_, font());
}

void TChartFrame::Draw(TChartPlan added) {
  // Each drawing adds its series to those there; the rest of the
  // description is the new chart's.
  std::vector<TChartSeries> series = std::move(plan_.series);
  // The old series are moved out before added replaces plan_ and are then put back first. For
  // example, one series already there plus a plan of two gives three, drawn with the new plan's
  // axes, range and captions.
  for (TChartSeries& s : added.series) series.push_back(std::move(s));
  plan_ = std::move(added);
  plan_.series = std::move(series);
  renderer_->Render(plan_, font());
}

void TChartFrame::ShowSummary(const TReportData& data, uint64_t currencyId) {
  // With no database bound, the format is the same two-decimal default that CurrencyValueFormat
  // gives for an unknown currency.
  const QString format = database_ != nullptr ? CurrencyValueFormat(*database_, currencyId)
                                              : ValueFormatForDecimals(2);
  Draw(BuildSummaryChart(data, format, options_));
}

void TChartFrame::ShowTrend(const TReportData& data, uint64_t currencyId) {
  if (!IsInitialised()) return;
  // CurrencyValueFormat dereferences database_, which is why this method returns early while
  // unbound.
  TChartPlan plan = BuildTrendChart(data, CurrencyValueFormat(*database_, currencyId), options_);
  // With every row hidden the captions of the chart before stay, unused.
  if (!plan.series.empty()) periodCaptions_ = plan.periodCaptions;
  Draw(std::move(plan));
}

void TChartFrame::ShowBudget(bool spending, const dalvo::TBudgetHistoryList& periods,
                             uint64_t currencyId, uint32_t depth, bool history) {
  if (!IsInitialised()) return;
  TChartPlan plan =
      BuildBudgetChart(*database_, spending, periods, currencyId, depth, history, budgetTexts_);
  // The budget chart replaces the captions even when no period was chosen.
  periodCaptions_ = plan.periodCaptions;
  Draw(std::move(plan));
}

QImage TChartFrame::PrintImage(double aspectRatio) const {
  constexpr int kWidth = 1200;
  // For example, a ratio of 0.5 gives 600 pixels; a ratio of zero or less still gives one pixel
  // row.
  const int height = std::max(1, static_cast<int>(std::trunc(kWidth * aspectRatio)));
  // A view of its own at the print size, so the screen's chart keeps its
  // layout.
  QChartView view;
  SetUpView(view);
  // Set before show so the view gets laid out without a window appearing.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(kWidth, height);
  TChartRenderer renderer(view.chart());
  view.show();
  renderer.Render(plan_, font());
  // The layout is activated and posted events are delivered so that the plot area has its print
  // size before PlaceLabels positions the labels and captions from it.
  view.chart()->layout()->activate();
  QCoreApplication::sendPostedEvents(view.chart());
  renderer.PlaceLabels();
  QImage image(kWidth, height, QImage::Format_RGB888);
  // Anything the view leaves unpainted stays white.
  image.fill(Qt::white);
  QPainter painter(&image);
  view.render(&painter);
  return image;
}

void TChartFrame::Print(VTUtils::IPrintCanvas& canvas, int& position, int margin,
                        double aspectRatio) const {
  const int width = canvas.PageWidth() - 2 * margin;
  const int height = static_cast<int>(std::trunc(width * aspectRatio));
  // For example, a page 1000 wide and 1100 high with margin 50 and ratio 0.5 gives width 900 and
  // height 450. At position 400 the bottom is min(850, 1050) = 850; at position 800 it is 1050, a
  // squeezed 250.
  const int bottom = std::min(position + height, canvas.PageHeight() - margin);
  // No room left above the bottom margin: nothing to squeeze into.
  if (bottom <= position) return;
  canvas.Image({margin, position, canvas.PageWidth() - margin, bottom}, PrintImage(aspectRatio));
  // The next element on the page starts right below the chart.
  position = bottom;
}
