#pragma once

// The Budget page and the budget editor. Include this header, or the few it
// names that a file needs.
//
//   TFrameBudgetView    the page (frame_budget_view.h): page 3 of the main
//                       window, Pages::kBudget; construct it with the
//                       session, the main window drives it through TPageFrame.
//   TFormEditBudget     the editor (form_edit_budget.h); the page runs it.
//   TFrameBudgetFilters the page's tool bar (frame_budget_filters.h).
//   ShowBudgetTransactions  lists a period's transactions in the calendar's
//                       window of given transactions
//                       (budget_transactions_window.h).
//
// Plain classes, tested without a screen: BudgetPeriodPick and
// BudgetRowFigures (budget_row_figures.h), BudgetRows (budget_rows.h),
// ChartWindow (chart_window.h), CombinePeriods (combine_periods.h),
// BudgetFilterModel (budget_filter_model.h), BudgetEditorMapper
// (budget_editor_mapper.h), BudgetToolbarState (budget_toolbar_state.h).
// The list page and tool bar bases and BulkEdit<T> are in ui/common/.

#include "ui/budgets/budget_transactions_window.h"
#include "ui/budgets/form_edit_budget.h"
#include "ui/budgets/frame_budget_filters.h"
#include "ui/budgets/frame_budget_view.h"
