/*
 * Picks the periods a budget chart draws by index, keeping each period's position in the whole
 * list.
 */
#include "ui/budgets/chart_window.h"

#include <algorithm>

std::vector<ChartWindowPeriod> ChartWindow::Of(const dalvo::TBudgetHistoryList& periods, int depth,
                                               bool history) {
  std::vector<ChartWindowPeriod> window;
  const int64_t count = static_cast<int64_t>(periods.size());
  // Example: ten periods with depth 3 give a span of 4, so history keeps indices 6 to 9 and
  // forecast keeps 0 to 3. With only two periods, history's first index is -2, so every period is
  // a candidate.
  const int64_t span = int64_t{std::max(depth, 0)} + 1;
  const int64_t first = history ? count - span : 0;
  const int64_t last = history ? count - 1 : span - 1;
  int64_t i = 0;
  for (const dalvo::TBudgetHistory& period : periods) {
    if (i > last) break;
    // Out-of-range periods are skipped, but i still advances, so kept entries keep their list
    // positions; the pointers refer into periods.
    if (i >= first && period.inRange != 0) {
      window.push_back({static_cast<int>(i), &period});
    }
    ++i;
  }
  return window;
}
