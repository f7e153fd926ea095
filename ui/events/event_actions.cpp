/*
 * Applies one list action to events and scheduled events: ApplyActionToEvent changes a single
 * entry in memory, and ApplyEventAction loads each selected entry, applies the action and hands
 * only the changed ones to a TEventStore opened for an edit undo step. Classification codes go
 * through the shared ApplyClassificationAction before the event's own codes.
 */
#include "ui/events/event_actions.h"

#include <algorithm>
#include <memory>
#include <set>

#include "db/core/undo_step.h"
#include "db/entries/event.h"
#include "db/model/dalvo_db.h"
#include "ui/common/row_tree.h"
#include "ui/events/event_store.h"

using dalvo::TEvent;
using dalvo::TScheduledEvent;

namespace {

// Writes only on a difference and reports it, so entries that stay the same are not stored.
template <class T>
bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

bool ApplyActionToEvent(int code, const TEventActionValues& values, uint64_t currentUserId,
                        TEvent& event) {
  const std::u16string text = values.renameText.toStdU16String();
  dalvo::THeader& header = event.header;
  const bool mayChangeAccess = currentUserId == 0 || header.ownerId == currentUserId;
  // A value from the shared handler is final, so classification codes never reach the switch
  // below.
  if (const std::optional<bool> changed = ApplyClassificationAction(code, values, event))
    return *changed;
  switch (code) {
    case EventAction::kTitle:
      return Assign(event.description, text);
    case EventAction::kComment:
      return Assign(event.comment, text);
    case EventAction::kReadOnly:
      if (!mayChangeAccess) return false;
      return Assign<uint8_t>(header.readOnly, values.readOnly ? 1 : 0);
    case EventAction::kHidden:
      if (!mayChangeAccess) return false;
      return Assign<uint8_t>(header.hidden, values.hidden ? 1 : 0);
    case EventAction::kOwner:
      if (currentUserId != 0) return false;
      return Assign(header.ownerId, values.ownerId);
    case EventAction::kPriority:
      // Out-of-range values are clamped: priority 7 is stored as 4, status -1 as 0.
      return Assign<uint8_t>(event.priority, uint8_t(std::clamp(values.priority, 0, 4)));
    case EventAction::kStatus:
      return Assign<uint8_t>(event.status, uint8_t(std::clamp(values.status, 0, 2)));
    default:
      return false;
  }
}

int ApplyEventAction(dalvo::TDalvoDB& db, int code, const TEventActionValues& values,
                     const std::vector<VTUtils::VTNode*>& selected) {
  TEventStore store(db, dalvo::kUndoEdit);
  std::set<uint64_t> schedules;
  for (const VTUtils::VTNode* node : selected) {
    if (!node || node->IsRoot() || node->Row.RowKind != VTUtils::rkEntry) continue;
    const VTUtils::VTRow& row = node->Row;
    if (row.Planned) {
      // The set makes a schedule with several selected occurrences load and change once; a false
      // second from insert marks a repeat.
      if (!schedules.insert(row.ScheduleId).second) continue;
      std::unique_ptr<TScheduledEvent> schedule = LoadScheduledEvent(db, row.ScheduleId);
      // Replace is reached only for entries that loaded and changed, and the number returned is
      // the store's count of these.
      if (schedule && ApplyActionToEvent(code, values, db.CurrentUserId(), *schedule))
        store.Replace(std::move(schedule));
    } else {
      std::unique_ptr<TEvent> event = LoadEvent(db, row.Key);
      if (event && ApplyActionToEvent(code, values, db.CurrentUserId(), *event))
        store.Replace(std::move(event));
    }
  }
  return store.Stored();
}
