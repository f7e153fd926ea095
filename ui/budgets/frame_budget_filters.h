#pragma once

// The Budget page's tool bar: the list page tool bar (Group by, Filters,
// Actions, "Customize columns") with the View menu's choice of budgets or
// savings targets and "Show all", and the buttons that step the shown period
// back, to today and forward.
//
// Besides the notices of TPageToolBarBase it posts BudgetNotices::kPeriodStep
// (+7) to the page when the period offset changed. Settings in its section
// (the page's followed by "_Settings"): "ViewMode" (0 budgets, 1 savings),
// "GroupMode", "FilterMode", "ShowAllBudgets", and "FilterEnabled" (written
// at closing, never read).

#include "ui/budgets/budget_toolbar_state.h"
#include "ui/common/page_toolbar_base.h"

namespace BudgetNotices {
// The History or Forecast button: apply the chart mode.
constexpr uint32_t kChartMode = kWmUser + 4;
// Previous, next or current period: re-lay the rows.
constexpr uint32_t kPeriodStep = kWmUser + 7;
}  // namespace BudgetNotices

class TFrameBudgetFilters : public TPageToolBarBase {
  Q_OBJECT

 public:
  explicit TFrameBudgetFilters(QWidget* parent = nullptr);

  const BudgetToolbarState& BudgetState() const { return budget_; }
  int32_t PeriodOffset() const { return budget_.periodOffset; }
  bool BudgetsChosen() const { return budget_.BudgetsChosen(); }
  bool ShowAll() const { return budget_.showAll; }
  int ViewImage() const { return viewImage_; }

  void StepBack();
  void StepToToday();
  void StepForward();
  // The caption of the button between the arrows (BudgetPeriodCaption);
  // the page sets it after every rebuild.
  void SetPeriodText(const QString& text);
  QString PeriodText() const;

 protected:
  void ChoiceMade() override;
  void ReadOwnSettings() override;
  void SaveOwnSettings() override;
  void LocalizeOwn() override;
  void OnActivate() override;
  void ExecuteOwnAction(int code) override;
  bool ColumnsBeforeBinding() const override { return true; }

 private:
  void UpdateViewButton();
  // The View button's caption: the kind of budget shown.
  void ShowViewCaption();
  void ShowOwnChoices();
  void PeriodChanged();

  BudgetToolbarState budget_;
  int viewImage_ = 20;
  QAction* budgets_ = nullptr;
  QAction* savings_ = nullptr;
  QAction* showAll_ = nullptr;
  QToolButton* prev_ = nullptr;
  QToolButton* today_ = nullptr;
  QToolButton* next_ = nullptr;
};
