#pragma once

// The figures a budget row shows for the chosen period: which period of the
// budget the page's period offset picks, and its target, actual amount,
// remainder and progress as the Budget page shows them (positive targets for
// both kinds of budget), with the group sums in the view currency.

#include <cstdint>

#include "db/entries/adate.h"
#include "db/entries/budget.h"

// A spending budget counts expenses against a target (its periods hold the
// target negated); every other budget is a savings target.
bool IsSpendingBudget(const dalvo::TBudget& budget);

// Which period of a budget the rows show, by the page's period offset.
class BudgetPeriodPick {
 public:
  // Offset 0, or a budget without an interval: the current period (the last
  // of the history). A negative offset n: the history period n places before
  // the current one; a positive n: the forecast period at position n (the
  // current period is position 0). Null when the lists do not reach so far.
  static const dalvo::TBudgetHistory* Pick(const dalvo::TBudget& budget, int offset);
  // Whether the budget has figures for the offset: a period was picked and
  // it overlaps the budget's own start and end days.
  static bool HasFigures(const dalvo::TBudget& budget, int offset);
};

// The row of one budget for one period.
struct BudgetRowFigures {
  bool hasFigures = false;
  bool spending = false;
  // The days the Interval column names: the period's, or without figures the
  // budget's whole span (its start day or oldest period to its end day or
  // last period).
  dalvo::ADate first;
  dalvo::ADate last;
  // In the budget's currency, s = -1 for a spending budget, +1 otherwise:
  double target = 0;     // s × planned
  double actual = 0;     // s × actual
  double remainder = 0;  // -remainder = actual - planned
  double progress = 0;   // actual / planned, 0 when planned is 0
  // The same converted into the view currency (rate × ...); 0 without
  // figures. The group rows add these up.
  double groupTarget = 0;
  double groupActual = 0;
  double groupRemainder = 0;

  // rate: the factor from the budget's currency into the view currency.
  static BudgetRowFigures Of(const dalvo::TBudget& budget, int offset, double rate);
};
