#pragma once

#include <vector>

// The sizes of the calendar grid's rows and columns. Pixels are handed out
// by rounding cumulative positions, so the rows fill the height and the
// columns the width exactly, without rounding error piling up.
namespace Calendar {

constexpr int kHeaderHeight = 22;

struct TGridLayout {
  std::vector<int> rowHeights;  // row 0 the weekday header, then the weeks
  std::vector<int> columnWidths;
  bool verticalScrollBar = false;
};

// Shares `total` pixels among `count` parts by cumulative rounding, each part
// at least `minimum` (0: no minimum).
std::vector<int> ShareOut(int total, int count, int minimum);

// The layout of a grid of rowCount rows (header included; nothing below 2)
// and 7 columns in a client area. The scroll bar appears when the rows do
// not fit; clientWidth is the width left beside it then.
TGridLayout LayoutGrid(int clientWidth, int clientHeight, int rowCount, int minCellHeight);

}  // namespace Calendar
