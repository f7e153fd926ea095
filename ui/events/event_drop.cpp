/*
 * Moves dragged entry rows onto the directory item or day of the row they are dropped on.
 * CanDragEvents decides whether a drag starts, EventDropTarget maps the row under the drop point
 * to the row whose values apply, and ApplyEventDrop loads each selected entry, rewrites it through
 * DropOnto and hands changed entries to one TEventStore undo step.
 */
#include "ui/events/event_drop.h"

#include <memory>

#include "db/entries/event.h"
#include "db/model/dalvo_db.h"
#include "ui/common/row_tree.h"
#include "ui/events/event_store.h"
#include "ui/events/events_tree_builder.h"

using dalvo::TEvent;
using VTUtils::VTNode;
using VTUtils::VTRow;

namespace {

// Sets the entry's classification for each grouping that is on, and its day when plain, then
// reports whether anything changed, so unchanged entries are not stored.
bool DropOnto(const TEventsTreeOptions& options, const VTRow& target, bool plain, TEvent& event) {
  // Any row other than a directory row gives 0, which clears the grouped classification, e.g.
  // dropping on a day group under a category grouping removes the category.
  const uint64_t item = target.RowKind == VTUtils::rkDirectory ? target.Key : 0;
  // The copy taken before the changes is what the return value compares against.
  const TEvent before = event;
  if (options.byCategories) event.categoryId = item;
  if (options.byFamilyMembers) event.familyMemberId = item;
  if (options.byPayee) event.payeeId = item;
  if (options.byProjects) event.projectId = item;
  // Only plain events are re-dated, and only onto a day group with a positive period; both dates
  // take that day.
  if (plain && options.groupByDay && target.RowKind == VTUtils::rkGroup &&
      target.GroupKind == EventGroup::kDay && target.Period > 0) {
    event.day = dalvo::ADate(target.Period);
    event.secondDay = event.day;
  }
  return before.categoryId != event.categoryId || before.familyMemberId != event.familyMemberId ||
         before.payeeId != event.payeeId || before.projectId != event.projectId ||
         before.day != event.day || before.secondDay != event.secondDay;
}

}  // namespace

bool CanDragEvents(const std::vector<VTNode*>& selected) {
  for (const VTNode* node : selected) {
    if (node && !node->IsRoot() && node->Row.RowKind == VTUtils::rkEntry) return true;
  }
  return false;
}

const VTNode* EventDropTarget(const VTNode* underDrop) {
  if (!underDrop || underDrop->IsRoot()) return nullptr;
  // Dropping onto an entry row applies its parent group or directory; an entry at the top level
  // has the root as parent and yields no target.
  if (!VTUtils::IsEntryRow(underDrop->Row)) return underDrop;
  const VTNode* parent = underDrop->Parent();
  return parent && !parent->IsRoot() ? parent : nullptr;
}

int ApplyEventDrop(dalvo::TDalvoDB& db, const TEventsTreeOptions& options, const VTNode& target,
                   const std::vector<VTNode*>& selected) {
  // All entries stored by one drop share this store and so one edit undo step.
  TEventStore store(db, dalvo::kUndoEdit);
  for (const VTNode* node : selected) {
    if (!node || node->IsRoot() || node->Row.RowKind != VTUtils::rkEntry) continue;
    const VTRow& row = node->Row;
    if (row.Planned) {
      // A planned occurrence changes its schedule and is loaded by ScheduleId; passing false keeps
      // the schedule's dates.
      std::unique_ptr<dalvo::TScheduledEvent> schedule = LoadScheduledEvent(db, row.ScheduleId);
      if (schedule && DropOnto(options, target.Row, false, *schedule))
        store.Replace(std::move(schedule));
    } else {
      // An entry that can no longer be loaded is passed over.
      std::unique_ptr<TEvent> event = LoadEvent(db, row.Key);
      if (event && DropOnto(options, target.Row, true, *event)) store.Replace(std::move(event));
    }
  }
  // Counts only what the store accepted.
  return store.Stored();
}
