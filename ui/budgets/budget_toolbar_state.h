#pragma once

// The choices of the Budget page's tool bar besides those of every list
// page's tool bar (grouping, status filter, side bars): budgets or savings
// targets, whether budgets without figures for the shown period are listed,
// and which period of each budget the rows show.

#include <QString>
#include <cstdint>

class BudgetToolbarState {
 public:
  enum View { kBudgets = 0, kSavings = 1 };

  int viewMode = kBudgets;
  bool showAll = false;
  // The period shown, counted from the current one (0); -1 the one before,
  // +1 the one after. Unbounded here; the rows read it.
  int32_t periodOffset = 0;

  // "ViewMode" limited to 0..1; "ShowAllBudgets" checked only when 1.
  void Read(const QString& section);

  bool BudgetsChosen() const { return viewMode == kBudgets; }
  // The image of the View button: 20 for budgets, 6 for savings targets.
  int ViewImage() const { return viewMode == kBudgets ? 20 : 6; }

  void StepBack() {
    if (periodOffset > INT32_MIN) --periodOffset;
  }
  void StepForward() {
    if (periodOffset < INT32_MAX) ++periodOffset;
  }
  void StepToToday() { periodOffset = 0; }
};
