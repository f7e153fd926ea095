#pragma once

// The Budget page (page 3, Pages::kBudget): the budgets and savings targets
// of the open database as a tree by interval and directory, with the target,
// actual amount, remainder and progress of the chosen period, and below it
// the history or forecast chart of the focused budget or group, with the
// transactions of one charted period a click away.
//
// The main window creates it with the session and drives it through
// TPageFrame; ExecuteAction takes 1 add, 3 edit, 4 delete, 5 and 6 period
// steps, 7 the filter side bar. Settings: section "BudgetView" (the bottom
// panel's height), the per-database section "BudgetView_<id>" (columns,
// sort, "HistoryDepth", "ForecastDepth"), the tool bar's
// "BudgetView_Settings", the chart's "BudgetView_Charts" and the filter side
// bar's "BudgetView_Filters".

#include <QStringList>
#include <memory>

#include "db/model/entry_lists.h"
#include "ui/budgets/budget_rows.h"
#include "ui/common/list_page_base.h"

class QActionGroup;
class QMenu;
class QToolButton;
class TChartFrame;
class TFrameBudgetFilters;

class TFrameBudgetView : public TListPageBase {
  Q_OBJECT

 public:
  explicit TFrameBudgetView(TSession& session, QWidget* parent = nullptr);
  ~TFrameBudgetView() override;

  // Rebuilds the tree: from a new query, or (keepLoaded) re-lays the budgets
  // of the last query for another period.
  void Refresh(bool keepLoaded);
  // Charts the focused budget, or the budgets below the focused group row.
  void ShowChart();
  // History (true) or forecast; the chart follows.
  void SetHistoryMode(bool history);
  void SetHistoryDepth(int depth);
  void SetForecastDepth(int depth);
  bool HistoryMode() const { return historyMode_; }
  int HistoryDepth() const { return historyDepth_; }
  int ForecastDepth() const { return forecastDepth_; }
  // Shows the transactions of the period at that position of the focused
  // budget's chart list (the tag of an item of the periods menu).
  void ShowPeriodTransactions(int index);

  const dalvo::TBudgets& Budgets() const { return budgets_; }
  uint64_t ViewCurrency() const { return viewCurrency_; }
  TChartFrame* ChartFrame() const { return chart_; }
  TFrameBudgetFilters* BudgetFilters() const { return toolBar_; }
  QMenu* TransactionsMenu() const { return transactionsMenu_; }

 protected:
  QString ColumnCaption(int32_t column) const override;
  bool IsRightAlignedColumn(int32_t column) const override;
  void Refresh() override { Refresh(false); }
  void AddEntry() override;
  void EditEntry(uint64_t id) override;
  void ApplyAction(int code) override;
  void OnPageNotice(const TNotice& notice) override;
  void InitPage() override;
  void ActivatePage() override;
  void DonePage() override;
  void LocalizePage() override;
  void FocusChanged() override { ShowChart(); }
  // The first interval row 30 pixels, later ones 50, directory rows 29,
  // budget rows 27.
  int RowHeightOf(const VTUtils::VTNode* node) const override;
  void PrintSelection(VTUtils::IPrintCanvas& canvas, VTUtils::TListPrinter& printer,
                      const std::vector<Settings::TColumn>& columns,
                      const VTUtils::VTRow& row) override;

 private:
  QWidget* BuildBottom();
  QMenu* BuildDepthMenu(const char* name, const char* itemPrefix, QActionGroup*& group,
                        bool history);
  void CheckDepthItems();
  void ApplyChartMode();
  void BuildTransactionsMenu(const dalvo::TBudgetHistoryList& periods, int depth, bool history);
  const dalvo::TBudget* FindBudget(uint64_t id) const;

  TFrameBudgetFilters* toolBar_;
  TChartFrame* chart_ = nullptr;
  std::unique_ptr<BudgetRows> rows_;
  dalvo::TBudgets budgets_;
  uint64_t viewCurrency_ = 0;
  bool historyMode_ = true;
  int historyDepth_ = 7;
  int forecastDepth_ = 7;
  QStringList monthNames_;
  QString administratorText_;

  QToolButton* btHistory_ = nullptr;
  QToolButton* btForecast_ = nullptr;
  QToolButton* btTransactions_ = nullptr;
  QMenu* historyMenu_ = nullptr;
  QMenu* forecastMenu_ = nullptr;
  QMenu* transactionsMenu_ = nullptr;
  QActionGroup* historyItems_ = nullptr;
  QActionGroup* forecastItems_ = nullptr;
};
