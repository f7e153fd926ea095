/*
 * Computes list column widths: fitted columns from their minimum, caption and capped contents, the
 * others kept, with leftover room given to a fitted stretch column.
 */
#include "ui/common/column_widths.h"

#include <algorithm>

namespace VTUtils {

std::vector<int> FitColumnWidths(const std::vector<TColumnNeed>& columns, int stretch,
                                 int available, int cap) {
  std::vector<int> widths;
  widths.reserve(columns.size());
  int total = 0;
  for (const TColumnNeed& column : columns) {
    int width = column.width;
    if (column.fitted) {
      // For example, minimum 40, caption 60, contents 500 and cap 200 give 200.
      width = std::max({column.minWidth, column.caption, std::min(column.contents, cap)});
    }
    widths.push_back(width);
    total += width;
  }
  // Columns wider than available are not trimmed.
  if (stretch >= 0 && size_t(stretch) < columns.size() && columns[size_t(stretch)].fitted &&
      total < available) {
    widths[size_t(stretch)] += available - total;
  }
  return widths;
}

}  // namespace VTUtils
