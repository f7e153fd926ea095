#pragma once

// Dragging transaction rows within one register and dropping them on a row:
// the dragged transactions take the directory item of a directory row and,
// with day rows, the day of a day row.

#include <vector>

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {
class VTNode;
}

struct TRegisterOptions;

// A drag starts when the selection holds a transaction row.
bool CanDragSelection(const std::vector<VTUtils::VTNode*>& selected);

// The row whose value a drop on the row under the drop point gives: the
// nearest directory or group row at or above it. None (the drop changes
// nothing) for no row, a row with no such row above it, and the totals row.
const VTUtils::VTNode* DropTarget(const VTUtils::VTNode* underDrop);

// Gives the transactions of the selected transaction rows (planned
// occurrences: their scheduled transactions, never re-dated) the target's
// values in one undo step of kind edit: for each grouping by a directory
// that is on, the item of the nearest directory row of that kind at or above
// the target, else none; with day rows, the day of a target day row. A part
// of a split is re-dated with its whole split. Entries the change leaves as
// they are, or that the store refuses, are passed over.
void DropTransactions(dalvo::TDalvoDB& db, const TRegisterOptions& options,
                      const VTUtils::VTNode& target, const std::vector<VTUtils::VTNode*>& selected);
