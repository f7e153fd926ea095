/*
 * Computes row heights and column widths for the grid from its client area.
 */
#include "ui/calendar/calendar_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Calendar {

// Part k gets round(k * total / count) minus what earlier parts got, raised to minimum. So 100
// over 3 gives 33, 34, 33. A raised minimum can push the sum past total.
std::vector<int> ShareOut(int total, int count, int minimum) {
  std::vector<int> sizes;
  if (count <= 0) return sizes;
  const double each = double(total) / double(count);
  int given = 0;
  for (int k = 1; k <= count; ++k) {
    const int size = std::max(minimum, int(std::trunc(k * each + 0.5)) - given);
    sizes.push_back(size);
    given += size;
  }
  return sizes;
}

TGridLayout LayoutGrid(int clientWidth, int clientHeight, int rowCount, int minCellHeight) {
  TGridLayout layout;
  if (rowCount < 2) return layout;
  // The header row is fixed; the weeks share the rest.
  layout.rowHeights.push_back(kHeaderHeight);
  const std::vector<int> weeks =
      ShareOut(clientHeight - kHeaderHeight, rowCount - 1, minCellHeight);
  layout.rowHeights.insert(layout.rowHeights.end(), weeks.begin(), weeks.end());
  const int sum = std::accumulate(layout.rowHeights.begin(), layout.rowHeights.end(), 0);
  layout.verticalScrollBar = sum > clientHeight;
  layout.columnWidths = ShareOut(clientWidth, 7, 0);
  return layout;
}

}  // namespace Calendar
