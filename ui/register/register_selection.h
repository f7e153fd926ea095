#pragma once

#include <cstddef>
#include <vector>

namespace VTUtils {
class VTNode;
}

// What the register's command buttons and menu items allow for a selection.
struct TCommandStates {
  bool copy = false;
  bool edit = false;
  bool remove = false;
  bool applyNow = false;  // "Apply now" is shown
};

// Several rows: only Delete. One focused row: Copy, and Edit and Delete on a
// transaction row; "Apply now" on a planned occurrence. No focused row:
// nothing.
TCommandStates CommandStatesFor(size_t selectedCount, const VTUtils::VTNode* focused);

// The total of the selected rows (given depth first): each row that is not a
// group header counts with its amount, unless a row above it counts already,
// so a directory, description or split row and its selected children are
// never counted both.
double SelectionTotal(const std::vector<VTUtils::VTNode*>& selected);
