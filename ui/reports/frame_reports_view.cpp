/*
 * Builds the Reports page: the tool bar on top, then a vertical splitter holding, above, a
 * horizontal splitter of the chart panel (optional filter panel over the chart) and the legend
 * list, and, below, the transactions list. Tool bar, side filters and list all post notices to one
 * receiver; OnNotice turns a rebuild into Refresh, which gathers a request from the tool bar and
 * the shown side bar, rebuilds the model and refills the list, legend and chart in that order.
 * Init must run before Activate, Refresh and Done do anything, and Done clears that state again.
 * The list's height and the legend's width are read from the settings in Init and written in Done,
 * while KeepBottomPanelFitting keeps at least 300 pixels for the chart.
 */
#include "ui/reports/frame_reports_view.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/date_frame.h"
#include "ui/common/frame_filters.h"
#include "ui/common/item_view_accessible.h"
#include "ui/common/list_printer.h"
#include "ui/common/message_box.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"
#include "ui/reports/chart_frame.h"
#include "ui/reports/report_filters_frame.h"

namespace {

// The chart's share of the printed width that it is high.
constexpr double kPrintAspectRatio = 0.6667;
// The chart's part of the page keeps at least this many pixels.
constexpr int kChartPanelMinimum = 300;
// The widest legend a drag may leave; the rest goes back to the chart.
constexpr int kLegendMaximum = 400;

// The settings key of a part of the page: kSection followed by the suffix, so "_Charts" gives
// "ReportSettings_Charts".
QString Section(const char* suffix) {
  return QString::fromLatin1(TFrameReportsView::kSection) + QString::fromLatin1(suffix);
}

// The hourglass for as long as it lives.
class TWaitCursor {
 public:
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  // Copying is refused so each set override cursor is restored exactly once; a copy would pop Qt's
  // override stack a second time.
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

// Only builds the widget tree; the database and settings are first read in Init.
TFrameReportsView::TFrameReportsView(TSession& session, QWidget* parent)
    : TPageFrame(session, parent), model_(session.Database()) {
  setObjectName(QStringLiteral("FrameReportsView"));
  // Every notice posted by the tool bar, the side filters or the transactions list comes back
  // through this receiver to OnNotice.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  toolBar_ = new TReportFiltersFrame(this);

  auto* chartPanel = new QWidget(this);
  chartPanel->setObjectName(QStringLiteral("ChartPanel"));
  filterPanel_ = new QWidget(chartPanel);
  filterPanel_->setObjectName(QStringLiteral("FilterPanel"));
  filterPanel_->setFixedHeight(40);
  auto* filterLayout = new QVBoxLayout(filterPanel_);
  filterLayout->setContentsMargins(0, 0, 0, 6);
  frameFilters_ = new TFrameFilters(filterPanel_);
  frameFilters_->setObjectName(QStringLiteral("FrameFilters1"));
  filterLayout->addWidget(frameFilters_);
  chartFrame_ = new TChartFrame(chartPanel);
  chartFrame_->setObjectName(QStringLiteral("ChartFrame1"));
  auto* chartLayout = new QVBoxLayout(chartPanel);
  chartLayout->setContentsMargins(0, 0, 0, 0);
  chartLayout->setSpacing(0);
  chartLayout->addWidget(filterPanel_);
  // The chart frame takes all spare height; the filter panel keeps its fixed 40 pixels.
  chartLayout->addWidget(chartFrame_, 1);
  chartPanel->setMinimumWidth(150);

  legend_ = new QListWidget(this);
  legend_->setObjectName(QStringLiteral("CBLegend"));
  // A screen reader ticks the legend's rows as a click on their boxes does.
  VTUtils::AnswerTicks(legend_);
  legend_->setSelectionMode(QAbstractItemView::SingleSelection);
  legend_->setMinimumWidth(0);

  rightSplitter_ = new QSplitter(Qt::Horizontal, this);
  rightSplitter_->setObjectName(QStringLiteral("RightSplitter"));
  rightSplitter_->setHandleWidth(8);
  // Neither the chart nor the legend can be dragged to nothing; only ShowLegendPanel hides the
  // legend.
  rightSplitter_->setChildrenCollapsible(false);
  rightSplitter_->addWidget(chartPanel);
  rightSplitter_->addWidget(legend_);
  // When the page widens, the chart gets the new width and the legend keeps its own.
  rightSplitter_->setStretchFactor(0, 1);
  rightSplitter_->setStretchFactor(1, 0);

  bottomPanel_ = new QWidget(this);
  bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
  auto* bottomLayout = new QVBoxLayout(bottomPanel_);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  transactions_ = new TTransactionsFrame(session, bottomPanel_);
  transactions_->setObjectName(QStringLiteral("TransactionsFrame1"));
  // Changes in the list's command states are passed on so the page's actions are checked again.
  connect(transactions_, &TListFrameBase::CommandStatesChanged, this,
          &TPageFrame::ActionStatesChanged);
  bottomLayout->addWidget(transactions_);

  splitter1_ = new QSplitter(Qt::Vertical, this);
  splitter1_->setObjectName(QStringLiteral("Splitter1"));
  splitter1_->setHandleWidth(8);
  splitter1_->addWidget(rightSplitter_);
  splitter1_->addWidget(bottomPanel_);
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);
  // The list below may be dragged away entirely; the chart part may not.
  splitter1_->setCollapsible(0, false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(toolBar_);
  layout->addWidget(splitter1_, 1);

  connect(legend_, &QListWidget::itemChanged, this, &TFrameReportsView::LegendItemChanged);
  connect(legend_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem*) { LegendDoubleClicked(); });
  connect(splitter1_, &QSplitter::splitterMoved, this, [this] {
    // A drag sets the height the user chose, even beyond the room; the fitting then shows at most
    // the room. Page 500 high: room 200, a drag to 260 shows 200, and at 600 high the list grows
    // back to 260.
    bottomHeight_ = splitter1_->sizes().value(1);
    KeepBottomPanelFitting();
  });
  connect(rightSplitter_, &QSplitter::splitterMoved, this, [this] {
    // A legend dragged wider than 400 pixels goes back; a wider stored
    // width is kept until the user drags.
    QList<int> sizes = rightSplitter_->sizes();
    if (sizes.size() == 2 && sizes[1] > kLegendMaximum) {
      // Sizes {600, 480} become {680, 400}; the total width stays the same.
      sizes[0] += sizes[1] - kLegendMaximum;
      sizes[1] = kLegendMaximum;
      rightSplitter_->setSizes(sizes);
    }
  });
  // Runs last because it names the legend and localizes every child frame made above.
  Localize();
}

TFrameReportsView::~TFrameReportsView() = default;

void TFrameReportsView::Init() {
  // Runs once until Done clears the flag.
  if (initialised_) return;
  dalvo::TDataBase& db = Session().Database();
  chartFrame_->Init(db, Section("_Charts"));
  toolBar_->Init(receiver_, db, Section("_Settings"));
  TFilterButtons buttons;
  buttons.account = true;
  buttons.favorites = true;
  buttons.transactionStatus = true;
  buttons.search = false;
  // The side bar offers the account, favourites and status buttons, no search, over the income and
  // expense categories.
  frameFilters_->Init(receiver_, db, Section("_Filters"), dalvo::TCategory::kRootIncomeAndExpense,
                      buttons);
  // Splits allowed, no Close button, the buttons panel (and with it the
  // actions side bar) hidden; the ordinary columns.
  transactions_->Init(receiver_, Section("_Transactions"), /*hideButtons=*/true,
                      /*showClose=*/false, /*scheduledMode=*/false);
  // Refresh sets these view options again, the second one then following the grouping.
  transactions_->SetViewOptions(false, false, false, false, false, true);
  transactions_->SetListOptions(false, false, false, false, false, false);

  // Sizes from the settings, never negative.
  const Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QString::fromLatin1(kSection);
  const int bottom =
      Clamp(settings.ReadInteger(section, QStringLiteral("BottomPanelHeight"), 200), 0, 10000);
  const int legend =
      Clamp(settings.ReadInteger(section, QStringLiteral("RightPanelWidth"), 150), 0, 10000);
  bottomHeight_ = bottom;
  // The stored height goes through the fitting, so a low page still starts with 300 pixels of
  // chart.
  KeepBottomPanelFitting();
  // The chart gets at least 150 pixels, its minimum width. Page 800 wide with a legend of 150
  // gives {650, 150}.
  rightSplitter_->setSizes({std::max(width() - legend, 150), legend});
  legendWidth_ = legend;
  // The side bar starts hidden, so Request ignores its filters until a kShowFilters notice shows
  // it.
  filterPanel_->hide();
  initialised_ = true;
}

void TFrameReportsView::Activate() {
  if (!initialised_) return;
  // The header's first day of the week, read sign-extended as the week
  // captions expect it.
  const auto firstDay = static_cast<int8_t>(Session().Database().DbHeader().firstDayOfWeek);
  // Each viewing starts at the top level with every row shown.
  model_.Activate(firstDay);
  toolBar_->Activate();
  frameFilters_->Reload();
  // The report is built when the posted notice is handled, like every other rebuild.
  PostRebuild();
  transactions_->TreeView()->setFocus();
}

void TFrameReportsView::Done() {
  if (!initialised_) return;
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QString::fromLatin1(kSection);
  // A page too low for the list keeps the height chosen for it.
  const int room = std::max(0, height() - kChartPanelMinimum);
  settings.WriteInteger(section, QStringLiteral("BottomPanelHeight"),
                        room < bottomHeight_ ? bottomHeight_ : splitter1_->sizes().value(1));
  // A hidden legend keeps the width it had when it was hidden.
  settings.WriteInteger(section, QStringLiteral("RightPanelWidth"),
                        legend_->isHidden() ? legendWidth_ : rightSplitter_->sizes().value(1));
  toolBar_->Done();
  frameFilters_->Done();
  chartFrame_->Done();
  transactions_->Done();
  // From here on Refresh and Activate return at once.
  initialised_ = false;
}

void TFrameReportsView::Localize() {
  // Copied into every request, so new texts take effect from the next rebuild on.
  texts_ = TReportTexts::Localized();
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
  legend_->setAccessibleName(GetLocalizedText(21028, QStringLiteral("Legend")));
  toolBar_->Localize();
  frameFilters_->Localize();
  chartFrame_->Localize();
  transactions_->Localize();
}

void TFrameReportsView::ExecuteAction(int code) {
  // Every action code goes to both the list and the tool bar; only the list decides whether an
  // action is enabled.
  transactions_->ExecuteAction(code);
  toolBar_->ExecuteAction(code);
}

bool TFrameReportsView::CanExecuteAction(int code) const {
  return transactions_->CanExecuteAction(code);
}

void TFrameReportsView::PostRebuild() { PostNotice(receiver_, Notices::kRebuild); }

void TFrameReportsView::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kColumns:
      transactions_->CustomizeColumns();
      break;
    case Notices::kRebuild:
      Refresh();
      break;
    case Notices::kShowFilters:
      // lParam 1 means shown, anything else hidden; the same holds for the legend and for Select
      // or Clear all.
      ShowFilterPanel(notice.lParam == 1);
      break;
    case Notices::kShowActions:
      ShowLegendPanel(notice.lParam == 1);
      break;
    case ReportNotices::kLevelUp:
      // The model's level has changed, so the whole report is built again, not just the chart.
      model_.LevelUp();
      PostRebuild();
      break;
    case ReportNotices::kAllLegendItems:
      model_.SetAll(notice.lParam == 1);
      PostRebuild();
      break;
    default:
      // The list's selection and check-box notices change nothing here.
      break;
  }
}

TReportRequest TFrameReportsView::Request() const {
  TReportRequest r;
  r.grouping = toolBar_->GetGrouping();
  r.reportKind = toolBar_->GetReportKind();
  r.includeTransfers = toolBar_->IncludeTransfers();
  r.includeLoans = toolBar_->IncludeLoans();
  r.summary = toolBar_->IsSummary();
  r.graphBy = toolBar_->GetGraphBy();
  r.firstDay = toolBar_->DateFrame()->Begin();
  r.lastDay = toolBar_->DateFrame()->End();
  // The side bar's choices count only while it is shown.
  r.sideBarShown = !filterPanel_->isHidden();
  if (r.sideBarShown) {
    using F = TFilterChoices;
    TReportSideFilters& f = r.sideFilters;
    frameFilters_->GetAccountFilter(f.accounts);
    frameFilters_->GetCategoryFilter(f.categories);
    frameFilters_->GetFamilyFilter(f.familyMembers);
    frameFilters_->GetPayeeFilter(f.payees);
    frameFilters_->GetProjectFilter(f.projects);
    frameFilters_->GetTagFilter(f.tags);
    // Ticked "Checked" asks for marked transactions, "Unchecked" for the rest.
    f.filterFavourite = frameFilters_->IsFilterOn(F::kFavorites);
    f.favourite = frameFilters_->FavoritesChecked() ? 1 : 0;
    f.filterStatus = frameFilters_->IsFilterOn(F::kTransactionStatus);
    f.status = static_cast<uint8_t>(frameFilters_->GetTransactionStatusFilter());
  }
  // Today is taken afresh for each request.
  r.today = dalvo::ADate::Today();
  r.texts = texts_;
  return r;
}

void TFrameReportsView::Refresh() {
  if (!initialised_) return;
  TWaitCursor wait;
  // Counts only rebuilds that ran, since a page not initialised returns above.
  ++refreshCount_;
  // Rebuilt first so the list, legend and chart below all show the same result.
  const TReportResult& result = model_.Rebuild(Request());
  const int grouping = toolBar_->GetGrouping();
  // The list's view and grouping options follow the tool bar's grouping, one flag for each
  // grouping it knows.
  transactions_->SetViewOptions(false, grouping == kGroupIncomeExpense, false, false, false, true);
  transactions_->SetGroupOptions(grouping == kGroupCategories, grouping == kGroupFamily,
                                 grouping == kGroupPayee, grouping == kGroupProjects, false, false);
  transactions_->ShowTransactions(result.transactions, result.currency);
  FillLegend();
  DrawChart();
}

void TFrameReportsView::FillLegend() {
  // Without blocking, each check state set below would emit itemChanged and tick the model row by
  // row.
  const QSignalBlocker blocker(legend_);
  legend_->clear();
  for (const TLegendItem& entry : model_.Result().legend) {
    // Row names come from the database: plain text.
    auto* item = new QListWidgetItem(entry.name, legend_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(entry.checked ? Qt::Checked : Qt::Unchecked);
  }
}

void TFrameReportsView::DrawChart() {
  // Clears before setting options, then draws the summary or the trend chart as the tool bar says.
  chartFrame_->Clear();
  chartFrame_->SetOptions(toolBar_->GetSummaryChart(), toolBar_->GetTrendChart(),
                          toolBar_->ShowChartLegend(), toolBar_->ShowValues());
  if (toolBar_->IsSummary())
    chartFrame_->ShowSummary(model_.Data(), model_.ReportCurrency());
  else
    chartFrame_->ShowTrend(model_.Data(), model_.ReportCurrency());
}

void TFrameReportsView::LegendItemChanged(QListWidgetItem* item) {
  // Only a tick that changes the model redraws the chart; the list and legend stay as they are.
  if (model_.Tick(legend_->row(item), item->checkState() == Qt::Checked)) DrawChart();
}

void TFrameReportsView::LegendDoubleClicked() {
  // currentRow is -1 when no row is current; only a true drill-down posts a rebuild.
  if (model_.DrillDown(legend_->currentRow())) PostRebuild();
}

void TFrameReportsView::ShowFilterPanel(bool shown) {
  filterPanel_->setVisible(shown);
  // Showing or hiding the panel changes whether Request reads its filters, so the report is
  // rebuilt.
  PostRebuild();
}

void TFrameReportsView::ShowLegendPanel(bool shown) {
  // The width before hiding is kept so that Done can still write it while the legend is hidden.
  if (!shown && !legend_->isHidden()) legendWidth_ = rightSplitter_->sizes().value(1);
  legend_->setVisible(shown);
}

void TFrameReportsView::KeepBottomPanelFitting() {
  // The chart keeps at least 300 pixels of the page; a page lower than that
  // gives the list less room (none rather than a negative height) until it
  // grows again, when the list gets back the height chosen for it.
  const QList<int> sizes = splitter1_->sizes();
  // Returns when the splitter does not have exactly two panes.
  if (sizes.size() != 2) return;
  const int total = sizes[0] + sizes[1];
  const int room = std::max(0, height() - kChartPanelMinimum);
  const int bottom = std::min(bottomHeight_, room);
  // Page 450 high with a chosen height of 200 and panes totalling 436: room 150, so {286, 150}.
  // Sizes already right are left alone.
  if (sizes[1] != bottom) splitter1_->setSizes({std::max(0, total - bottom), bottom});
}

void TFrameReportsView::resizeEvent(QResizeEvent* event) {
  TPageFrame::resizeEvent(event);
  // After the base handler, height() is already the new height the fitting needs.
  KeepBottomPanelFitting();
}

void TFrameReportsView::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  // A cancelled dialog prints nothing and tells nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  PrintTo(printer);
}

bool TFrameReportsView::PrintTo(QPrinter& printer) {
  printer.setDocName(printTitle_);
  QPainter painter;
  if (!painter.begin(&printer)) {
    QString text = GetLocalizedText(23090, QStringLiteral("The report could not be printed."));
    // The output file name is added when one is set, as when printing to a PDF file.
    if (!printer.outputFileName().isEmpty()) text += QLatin1Char('\n') + printer.outputFileName();
    TMessageBox::Error(this, text);
    return false;
  }
  VTUtils::TPainterCanvas canvas(painter, font(), &printer);
  const Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  // The page's font at 8 points; the height of "T" is the line and the margin.
  const int h = VTUtils::PrintUnit(canvas);
  int position = h;
  // kPrintAspectRatio makes the chart about two thirds as high as it is wide; the check below
  // reads position as the line under the chart.
  chartFrame_->Print(canvas, position, h, kPrintAspectRatio);
  // Fewer than five lines left under the chart: the list starts a page.
  if (canvas.PageHeight() < position + 5 * h) {
    VTUtils::PrintPageFooter(canvas, h, formats);
    canvas.NewPage();
    position = 0;
  }
  // One line of space between the chart and the list.
  position += h;
  transactions_->Print(canvas, position, h);
  // The last page gets its footer here, after the list.
  VTUtils::PrintPageFooter(canvas, h, formats);
  painter.end();
  return true;
}
