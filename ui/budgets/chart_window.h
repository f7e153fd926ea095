#pragma once

// The periods a budget's chart draws and its menu of periods offers: in
// history mode the last depth + 1 periods of the list (the current period
// and the depth periods before it), in forecast mode the first depth + 1
// (the current period and the depth after it); of those, only the periods
// that overlap the budget's own start and end days. Each keeps its position
// in the whole list, which is the tag of its menu item.

#include <cstdint>
#include <vector>

#include "db/entries/budget_history.h"

struct ChartWindowPeriod {
  int index = 0;  // position in the whole list, from 0
  const dalvo::TBudgetHistory* period = nullptr;
};

class ChartWindow {
 public:
  // A depth below 0 counts as 0.
  static std::vector<ChartWindowPeriod> Of(const dalvo::TBudgetHistoryList& periods, int depth,
                                           bool history);
};
