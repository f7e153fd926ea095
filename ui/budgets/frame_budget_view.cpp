/*
 * Shows the Budget page: a tool bar, a tree of budget rows and a bottom panel with the history or
 * forecast chart. Refresh queries the database into budgets_, unless keepLoaded is set, and then
 * has rows_ lay those budgets out for the tool bar's period offset. Moving the focus calls
 * ShowChart, which charts one budget in its own currency, or the combined budgets under a group
 * row in the view currency. The History and Forecast buttons post kChartMode, and the tool bar
 * posts kPeriodStep; OnPageNotice turns these into ApplyChartMode and Refresh(true). The depth
 * menus store their choice per database and re-chart. LocalizePage fills the month names that
 * Refresh and the periods menu use for their captions.
 */
#include "ui/budgets/frame_budget_view.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/budgets/budget_icons.h"
#include "ui/budgets/budget_row_figures.h"
#include "ui/budgets/budget_texts.h"
#include "ui/budgets/budget_transactions_window.h"
#include "ui/budgets/chart_window.h"
#include "ui/budgets/combine_periods.h"
#include "ui/budgets/form_edit_budget.h"
#include "ui/budgets/frame_budget_filters.h"
#include "ui/common/bar_icons.h"
#include "ui/common/bulk_edit.h"
#include "ui/common/category_icons.h"
#include "ui/common/list_printer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_tree_view.h"
#include "ui/reports/chart_frame.h"

namespace {

// The depths offered in both depth menus; 7 is the one checked at start and the default read by
// ActivatePage.
const int kDepths[] = {1, 3, 5, 7, 12, 30};
// The chart's least height, in lines of its font.
constexpr int kChartLines = 15;

}  // namespace

TFrameBudgetView::TFrameBudgetView(TSession& session, QWidget* parent)
    : TListPageBase(session,
                    {QStringLiteral("BudgetView"), QStringLiteral("_Settings"), "BudgetTree",
                     "BudgetMenu", "BudgetPanel", BudgetColumn::kCount, 150, 9},
                    parent) {
  setObjectName(QStringLiteral("FrameBudgetView"));
  // The tool bar is created before BuildLayout receives it, and rows_ is bound to this page's tree
  // and the session's database.
  toolBar_ = new TFrameBudgetFilters(this);
  rows_ = std::make_unique<BudgetRows>(Tree(), session.Database());
  BuildLayout(toolBar_, BuildBottom());
}

TFrameBudgetView::~TFrameBudgetView() = default;

QWidget* TFrameBudgetView::BuildBottom() {
  auto* bottom = new QWidget(this);
  auto* settings = new QWidget(bottom);
  settings->setObjectName(QStringLiteral("ChartSettingsPanel"));
  auto* bar = new QToolBar(settings);
  bar->setObjectName(QStringLiteral("ViewToolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

  historyMenu_ = BuildDepthMenu("HistoryMenu", "BtHistory", historyItems_, true);
  forecastMenu_ = BuildDepthMenu("ForecastMenu", "BtForecast", forecastItems_, false);
  transactionsMenu_ = new QMenu(this);
  transactionsMenu_->setObjectName(QStringLiteral("TransactionsMenu"));

  // Each mode button is checkable and uses MenuButtonPopup. Its main part chooses the mode, and
  // its arrow opens the depth menu passed in.
  auto modeButton = [&](const char* name, QMenu* menu, TBarIcon icon) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(BarIcon(icon));
    button->setMinimumSize(94, 30);
    bar->addWidget(button);
    return button;
  };
  btHistory_ = modeButton("BtHistory", historyMenu_, TBarIcon::Previous);
  btForecast_ = modeButton("BtForecast", forecastMenu_, TBarIcon::Next);
  // This matches historyMode_, which starts as true.
  btHistory_->setChecked(true);
  bar->addSeparator()->setObjectName(QStringLiteral("ToolButton3"));
  btTransactions_ = new QToolButton(bar);
  btTransactions_->setObjectName(QStringLiteral("BtTransactions"));
  btTransactions_->setMenu(transactionsMenu_);
  btTransactions_->setPopupMode(QToolButton::InstantPopup);
  btTransactions_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btTransactions_->setIcon(BarIcon(TBarIcon::View));
  btTransactions_->setMinimumSize(94, 30);
  // This stays disabled until ShowChart finds a focused budget row.
  btTransactions_->setEnabled(false);
  bar->addWidget(btTransactions_);
  // A click toggles the button's own check state. Clicking History while it is already checked
  // would uncheck it, but ApplyChartMode, run when the notice arrives, sets both buttons back from
  // historyMode_.
  connect(btHistory_, &QToolButton::clicked, this, [this] {
    historyMode_ = true;
    PostNotice(Receiver(), BudgetNotices::kChartMode);
  });
  connect(btForecast_, &QToolButton::clicked, this, [this] {
    historyMode_ = false;
    PostNotice(Receiver(), BudgetNotices::kChartMode);
  });

  auto* settingsLayout = new QHBoxLayout(settings);
  settingsLayout->setContentsMargins(0, 0, 0, 6);
  settingsLayout->addWidget(bar);
  settingsLayout->addStretch(1);

  chart_ = new TChartFrame(bottom);
  chart_->setObjectName(QStringLiteral("ChartFrame1"));
  // Room for the legend, a plot whose bars and amounts can be read, and the
  // period captions: the splitter keeps the chart no lower than that.
  chart_->setMinimumHeight(kChartLines * chart_->fontMetrics().height());
  auto* layout = new QVBoxLayout(bottom);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(settings);
  layout->addWidget(chart_, 1);
  return bottom;
}

// Fills group, passed by reference, with one checkable item per depth, and stores the depth in
// each item's data for CheckDepthItems. For example, choosing "12" in the forecast menu calls
// SetForecastDepth(12).
QMenu* TFrameBudgetView::BuildDepthMenu(const char* name, const char* itemPrefix,
                                        QActionGroup*& group, bool history) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(name));
  group = new QActionGroup(this);
  for (int depth : kDepths) {
    QAction* item = menu->addAction(QString::number(depth));
    item->setObjectName(QString::fromLatin1(itemPrefix) + QString::number(depth));
    item->setCheckable(true);
    item->setChecked(depth == 7);
    item->setActionGroup(group);
    item->setData(depth);
    connect(item, &QAction::triggered, this, [this, depth, history] {
      if (history) {
        SetHistoryDepth(depth);
      } else {
        SetForecastDepth(depth);
      }
    });
  }
  return menu;
}

// --- Page operations ---

void TFrameBudgetView::InitPage() {
  // The chart gets its own settings section, the page section followed by "_Charts". Both depths
  // fall back to 7 until ActivatePage reads the values stored for the database.
  chart_->Init(Session().Database(), Section() + QStringLiteral("_Charts"));
  historyDepth_ = 7;
  forecastDepth_ = 7;
}

void TFrameBudgetView::ActivatePage() {
  const Settings::CSettingsStorage& settings = GetSettings();
  // Both values are read from the per-database section, with 7 as the default, and the menu
  // checkmarks then follow them.
  historyDepth_ = settings.ReadInteger(DatabaseSection(), QStringLiteral("HistoryDepth"), 7);
  forecastDepth_ = settings.ReadInteger(DatabaseSection(), QStringLiteral("ForecastDepth"), 7);
  CheckDepthItems();
}

void TFrameBudgetView::DonePage() { chart_->Done(); }

void TFrameBudgetView::LocalizePage() {
  // These are cached here for Refresh and BuildTransactionsMenu; a rebuild before any localization
  // would pass them empty.
  monthNames_ = LocalizedMonthNames();
  administratorText_ = GetLocalizedText(26, QStringLiteral("Administrator"));
  const auto setTexts = [](QToolButton* button, const QString& text) {
    button->setText(text);
    button->setAccessibleName(text);
    // The drop-down menu gets the button's name too, so the menu is announced with the same text.
    if (button->menu()) button->menu()->setAccessibleName(text);
  };
  setTexts(btHistory_, GetLocalizedText(26502, QStringLiteral("History")));
  setTexts(btForecast_, GetLocalizedText(26513, QStringLiteral("Forecast")));
  setTexts(btTransactions_, GetLocalizedText(1011, QStringLiteral("Transactions")));
  chart_->Localize();
}

void TFrameBudgetView::CheckDepthItems() {
  // A depth that is no item's leaves its menu without a checked item.
  for (auto [group, depth] :
       {std::pair{historyItems_, historyDepth_}, std::pair{forecastItems_, forecastDepth_}}) {
    // ExclusiveOptional lets the loop leave no item checked; Exclusive is put back after each
    // group is set.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* item : group->actions()) item->setChecked(item->data().toInt() == depth);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  }
}

int TFrameBudgetView::RowHeightOf(const VTUtils::VTNode* node) const {
  // A missing node and the root get the budget-row height.
  if (!node || node->IsRoot()) return 27;
  if (node->Row.RowKind == VTUtils::rkGroup) return node->Index() == 0 ? 30 : 50;
  return node->Row.RowKind == VTUtils::rkDirectory ? 29 : 27;
}

QString TFrameBudgetView::ColumnCaption(int32_t column) const {
  return BudgetColumnCaption(column);
}

bool TFrameBudgetView::IsRightAlignedColumn(int32_t column) const {
  return IsRightAlignedBudgetColumn(column);
}

// --- The rebuild ---

void TFrameBudgetView::Refresh(bool keepLoaded) {
  // Does nothing until the page is initialised. The view currency is re-read from the database on
  // each call.
  if (!IsInitialised()) return;
  dalvo::TDataBase& db = Session().Database();
  viewCurrency_ = db.defaultCurrencyId;
  dalvo::TBudgetQuery query;
  // The tool bar's status choices are used by default. When the filter side bar is visible its
  // filters, status and upper-cased search text replace them.
  query.filterProgress = toolBar_->IsStatusFilterOn();
  query.completed = toolBar_->IsCompletedChosen();
  QString search;
  if (FilterPanel()->isVisibleTo(this)) {
    Filters()->GetCategoryFilter(query.categories);
    Filters()->GetFamilyFilter(query.familyMembers);
    Filters()->GetPayeeFilter(query.payees);
    Filters()->GetProjectFilter(query.projects);
    Filters()->GetTagFilter(query.tags);
    query.filterProgress = Filters()->IsFilterOn(TFilterChoices::kLoanStatus);
    query.completed = Filters()->LoanCompletedChosen();
    search = Filters()->GetSearchText().toUpper();
  }
  // No return lies between setting and restoring the wait cursor, so it is always restored.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  EnsureColumnsLoaded();
  // With keepLoaded the query built above is dropped, so the budgets of the last query are kept
  // even if the filters have changed since. Only the period, grouping, Show all and search text
  // then take effect.
  if (!keepLoaded) {
    budgets_.clear();
    query.result = &budgets_;
    query.filterBudgetKind = true;
    // Budgets or savings targets are chosen in the query. Show all, grouping and search are
    // applied only when the rows are laid out.
    query.expenseBudgets = toolBar_->BudgetsChosen();
    db.GetBudgets(std::move(query));
  }
  BudgetRowsOptions options;
  options.periodOffset = toolBar_->PeriodOffset();
  options.budgetsChosen = toolBar_->BudgetsChosen();
  options.showAll = toolBar_->ShowAll();
  const TPageToolBarState& choices = toolBar_->State();
  options.byCategories = choices.GroupByCategories();
  options.byFamily = choices.GroupByFamily();
  options.byPayee = choices.GroupByPayee();
  options.byProjects = choices.GroupByProjects();
  options.searchText = search;
  options.viewCurrency = viewCurrency_;
  options.monthNames = monthNames_;
  options.administratorText = administratorText_;
  options.formats = GetSettings().FormatSettings;
  options.icons = &CategoryImageList();
  options.accessIcons = &BudgetIcons();
  rows_->Build(budgets_, options);
  // The tool bar's period caption is replaced after every rebuild, from the rows' common period
  // text and the offset.
  toolBar_->SetPeriodText(BudgetPeriodCaption(rows_->CommonPeriodText(), options.periodOffset));
  VTUtils::VTNode& root = Tree().Root();
  // Only the top-level rows are expanded; deeper rows keep whatever state the tree gives them.
  for (int i = 0; i < root.ChildCount(); ++i) View()->expand(View()->IndexOf(&root.Child(i)));
  QGuiApplication::restoreOverrideCursor();
  RefreshEnded();
}

// --- The chart ---

const dalvo::TBudget* TFrameBudgetView::FindBudget(uint64_t id) const {
  // A linear search by header id in the last query's budgets. The pointer stays valid only until
  // Refresh(false) clears budgets_.
  for (const dalvo::TBudget& budget : budgets_) {
    if (budget.header.id == id) return &budget;
  }
  return nullptr;
}

void TFrameBudgetView::ShowChart() {
  // Everything is cleared first, so any early return below leaves an empty chart and a disabled
  // Transactions button.
  btTransactions_->setEnabled(false);
  transactionsMenu_->clear();
  chart_->Clear();
  const VTUtils::VTNode* focused = View()->FocusedNode();
  if (focused != nullptr && focused->Row.RowKind == VTUtils::rkEntry) {
    const dalvo::TBudget* budget = FindBudget(focused->Row.Key);
    if (budget == nullptr) return;
    const dalvo::TBudgetHistoryList& periods = historyMode_ ? budget->history : budget->forecast;
    const int depth = historyMode_ ? historyDepth_ : forecastDepth_;
    // The depth is clamped to zero before it is made unsigned, so a negative depth charts zero
    // periods instead of wrapping round.
    chart_->ShowBudget(IsSpendingBudget(*budget), periods, budget->currencyId,
                       static_cast<uint32_t>(std::max(depth, 0)), historyMode_);
    BuildTransactionsMenu(periods, depth, historyMode_);
    btTransactions_->setEnabled(true);
    return;
  }
  // For a group row the budgets below it are combined. The Transactions button stays disabled,
  // because the periods menu needs a single budget.
  const std::set<uint64_t> ids = rows_->BudgetsUnder(focused);
  if (ids.empty()) return;
  dalvo::TDataBase& db = Session().Database();
  const uint64_t view = viewCurrency_;
  const CombinedPeriods combined = CombinePeriods::Of(
      budgets_, ids, historyMode_,
      [&db, view](uint64_t currency) { return db.GetExchangeRate(currency, view); });
  const int depth = historyMode_ ? historyDepth_ : forecastDepth_;
  chart_->ShowBudget(combined.spending, combined.periods, viewCurrency_,
                     static_cast<uint32_t>(std::max(depth, 0)), historyMode_);
}

void TFrameBudgetView::BuildTransactionsMenu(const dalvo::TBudgetHistoryList& periods, int depth,
                                             bool history) {
  transactionsMenu_->clear();
  const Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  // ChartWindow::Of picks the periods the chart shows for this depth and mode. Each item is
  // captioned with its period's first to last day, and its index becomes the argument of
  // ShowPeriodTransactions.
  for (const ChartWindowPeriod& entry : ChartWindow::Of(periods, depth, history)) {
    const QString caption =
        FormatPeriodText(entry.period->firstDay.ToDateTime(), entry.period->lastDay.ToDateTime(),
                         monthNames_, formats);
    QAction* item = transactionsMenu_->addAction(caption);
    item->setObjectName(QStringLiteral("MenuTransactionsHistory") + QString::number(entry.index));
    const int index = entry.index;
    // Queued: the window's end rebuilds the page, which empties this menu.
    connect(
        item, &QAction::triggered, this, [this, index] { ShowPeriodTransactions(index); },
        Qt::QueuedConnection);
  }
}

void TFrameBudgetView::SetHistoryMode(bool history) {
  // The mode is set and then applied, so the buttons and the chart always follow historyMode_.
  historyMode_ = history;
  ApplyChartMode();
}

void TFrameBudgetView::ApplyChartMode() {
  btHistory_->setChecked(historyMode_);
  btForecast_->setChecked(!historyMode_);
  ShowChart();
}

void TFrameBudgetView::SetHistoryDepth(int depth) {
  // Each depth change is stored per database, re-checks the menu items and re-charts at once.
  historyDepth_ = depth;
  GetSettings().WriteInteger(DatabaseSection(), QStringLiteral("HistoryDepth"), depth);
  CheckDepthItems();
  ShowChart();
}

void TFrameBudgetView::SetForecastDepth(int depth) {
  forecastDepth_ = depth;
  GetSettings().WriteInteger(DatabaseSection(), QStringLiteral("ForecastDepth"), depth);
  CheckDepthItems();
  ShowChart();
}

void TFrameBudgetView::ShowPeriodTransactions(int index) {
  const VTUtils::VTRow* row = FocusedEntryRow();
  if (row == nullptr) return;
  const dalvo::TBudget* budget = FindBudget(row->Key);
  if (budget == nullptr) return;
  // The period's transactions are read when they are asked for.
  dalvo::TDataBase& db = Session().Database();
  dalvo::TTransactions list;
  // History or forecast is read from the History button, which ApplyChartMode keeps in step with
  // historyMode_. A negative index shows no window.
  if (index >= 0 && db.GetBudgetTransactions(*budget, btHistory_->isChecked(),
                                             static_cast<size_t>(index), list)) {
    db.LoadListTexts(list);
    ShowBudgetTransactions(this, Session(), list, IsSpendingBudget(*budget), budget->currencyId);
  }
  // The page is reloaded whether or not a window was shown, and this clears budgets_, so budget
  // must not be used after this call.
  Refresh(false);
}

// --- Commands ---

void TFrameBudgetView::AddEntry() {
  TFormEditBudget dialog(Session(), this);
  // Execute(0) opens the editor for a new budget. The page reloads only when the editor returns a
  // nonzero id.
  if (dialog.Execute(0) != 0) Refresh(false);
}

void TFrameBudgetView::EditEntry(uint64_t id) {
  TFormEditBudget dialog(Session(), this);
  if (dialog.Execute(id) != 0) Refresh(false);
}

void TFrameBudgetView::ApplyAction(int code) {
  // The callback opens an edit undo step. Listeners are told of a change only when at least one
  // budget was stored, but the page reloads in every case.
  const int stored = BulkEdit<dalvo::TBudget>::Apply(
      Session().Database(), code, Actions()->State(), SelectedEntryIds(),
      [this] { Session().OpenUndoStep(dalvo::kUndoEdit); });
  if (stored > 0) Session().NotifyChanged();
  Refresh(false);
}

void TFrameBudgetView::OnPageNotice(const TNotice& notice) {
  if (notice.message == BudgetNotices::kChartMode) {
    ApplyChartMode();
  } else if (notice.message == BudgetNotices::kPeriodStep) {
    // A period step keeps the loaded budgets and only re-lays them for the tool bar's new offset.
    Refresh(true);
  }
}

// --- Printing ---

void TFrameBudgetView::PrintSelection(VTUtils::IPrintCanvas& canvas, VTUtils::TListPrinter& printer,
                                      const std::vector<Settings::TColumn>& columns,
                                      const VTUtils::VTRow& row) {
  // Everything is spaced in printer units u. The "Target" heading comes first, then 1.2u down the
  // row details, then 1.5u below them the caption of the checked mode button, and 1.2u lower the
  // chart. With u = 100, the details start 120 below the heading.
  const int u = printer.Unit();
  int y = printer.Pos();
  const VTUtils::TRect page{0, 0, canvas.PageWidth(), canvas.PageHeight()};
  canvas.Text(u, y, GetLocalizedText(26000, QStringLiteral("Target")), VTUtils::kBlack, page);
  y += static_cast<int>(1.2 * u);
  printer.SetPos(y);
  printer.PrintRowDetails(row, columns);
  y = printer.Pos() + static_cast<int>(1.5 * u);
  const QString mode = btHistory_->isChecked() ? btHistory_->text() : btForecast_->text();
  canvas.Text(u, y, mode, VTUtils::kBlack, page);
  y += static_cast<int>(1.2 * u);
  chart_->Print(canvas, y, u, 0.5);
  printer.SetPos(y);
}

QString TFrameBudgetView::ListName() const {
  // The list is named with the same text as the tool bar's "Budget" choice.
  return GetLocalizedText(1081, QStringLiteral("Budget"));
}
