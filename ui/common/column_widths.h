#pragma once

#include <vector>

namespace VTUtils {

// One visible column of a list as its widths are fitted.
struct TColumnNeed {
  int width = 0;        // its width now
  int minWidth = 0;     // the least it may have
  int caption = 0;      // what its caption needs
  int contents = 0;     // what the widest of its measured cells needs
  bool fitted = false;  // it follows its caption and contents (no stored or dragged width)
};

// The widths of a list's visible columns. A fitted column gets room for its
// caption and its contents, the contents counted up to `cap`, and never less
// than its minimum; any other column keeps its width. When the stretch column
// (an index into columns, or -1 for none) is fitted it also takes what the
// columns leave of `available`, so the list has no empty strip at its right.
std::vector<int> FitColumnWidths(const std::vector<TColumnNeed>& columns, int stretch,
                                 int available, int cap);

}  // namespace VTUtils
