#pragma once

// Dragging events and tasks within one events list and dropping them on a
// row: each takes the directory item of the directory row it was dropped on
// (none on a group row), and a plain event or task the day of a day group.

#include <vector>

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {
class VTNode;
}

struct TEventsTreeOptions;

// A drag starts when the selection holds an event or task row.
bool CanDragEvents(const std::vector<VTUtils::VTNode*>& selected);

// The row a drop on the row under the drop point applies: that row, or the
// parent of an entry row. None (the drop changes nothing) for no row and for
// an entry row at the top level.
const VTUtils::VTNode* EventDropTarget(const VTUtils::VTNode* underDrop);

// Gives the events of the selected entry rows (planned occurrences: their
// scheduled events, never re-dated) the target's values in one undo step of
// kind edit: for each directory grouping that is on, the target's item when
// it is a directory row, else none; with the day grouping, the day of a
// target day group (the "Awaiting approval" group gives none). The kind of
// an item never changes. Entries the drop leaves as they are, or that the
// store refuses, are passed over; nothing stored opens no step. Returns the
// number of entries stored.
int ApplyEventDrop(dalvo::TDalvoDB& db, const TEventsTreeOptions& options,
                   const VTUtils::VTNode& target, const std::vector<VTUtils::VTNode*>& selected);
