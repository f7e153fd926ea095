/*
 * Lays out printed day boxes page by page in seven equal columns inside a one-unit margin. Each
 * page opens with a strip of weekday boxes, and every week row shares one height taken from the
 * space left on the first page.
 */
#include "ui/calendar/calendar_print_plan.h"

#include <cmath>

namespace Calendar {

int HeaderBoxBottom(int top, int unit) { return int(std::trunc(top + 1.5 * unit)); }

TPrintPlan PlanPrint(int pageWidth, int pageHeight, int unit, int y, size_t cellCount,
                     int rowCount) {
  TPrintPlan plan;
  plan.unit = unit;
  plan.columnWidth = (pageWidth - 2 * unit) / 7;
  plan.headerTops.push_back(y);
  y = HeaderBoxBottom(y, unit);
  // rowCount includes the header row. Starting at y = 100 with unit 100 on a 3000-pixel page with
  // 6 rows, (3000 - 250 - 150) / 5 = 520, above the 500 minimum.
  const int weeks = rowCount > 1 ? rowCount - 1 : 1;
  plan.rowHeight = (pageHeight - y - int(std::trunc(1.5 * unit))) / weeks;
  if (plan.rowHeight < 5 * unit) plan.rowHeight = 5 * unit;
  const int height = plan.rowHeight;
  int page = 0;
  size_t cellsOnPage = 0;
  for (size_t i = 0; i < cellCount; ++i) {
    // Each new week moves down one row height.
    if (i != 0 && i % 7 == 0) y += height;
    // A week taller than a whole page goes on a fresh page once, not on a
    // new page for every cell.
    const bool freshPage = page > 0 && cellsOnPage == 0;
    // Page breaks are checked only at the start of a week, so a week never splits across pages.
    if (i % 7 == 0 && y + height > pageHeight && !freshPage) {
      ++page;
      cellsOnPage = 0;
      y = unit;
      plan.headerTops.push_back(y);
      y = HeaderBoxBottom(y, unit);
    }
    const int column = int(i % 7);
    TPrintedCell cell;
    cell.index = i;
    cell.page = page;
    cell.rect = QRect(QPoint(unit + column * plan.columnWidth, y),
                      QPoint(unit + (column + 1) * plan.columnWidth - 1, y + height - 1));
    plan.cells.push_back(cell);
    ++cellsOnPage;
  }
  // endPosition is the top of the last week's row.
  plan.endPosition = y;
  return plan;
}

}  // namespace Calendar
