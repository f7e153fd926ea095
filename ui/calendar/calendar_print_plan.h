#pragma once

#include <QRect>
#include <cstddef>
#include <vector>

// Where the printed calendar puts its weekday boxes and day boxes: seven
// columns across the page inside a margin of one unit, week rows sharing the
// height left on the first page (at least five units each), and a new page,
// opening with the weekday boxes again, whenever a week would run past the
// bottom. Sizes are printer pixels.
namespace Calendar {

struct TPrintedCell {
  size_t index = 0;  // into the model's cells
  int page = 0;      // from 0
  QRect rect;
};

struct TPrintPlan {
  int unit = 0;
  int columnWidth = 0;
  int rowHeight = 0;
  // The top of the weekday boxes on each page; the page count is its size.
  std::vector<int> headerTops;
  std::vector<TPrintedCell> cells;
  int endPosition = 0;  // the running position after the last week's top
};

// The plan for cellCount cells in rowCount grid rows (header included) on
// pages of the size given, starting at position y on the first page.
TPrintPlan PlanPrint(int pageWidth, int pageHeight, int unit, int y, size_t cellCount,
                     int rowCount);

// The height of the weekday boxes: one and a half units, truncated.
int HeaderBoxBottom(int top, int unit);

}  // namespace Calendar
