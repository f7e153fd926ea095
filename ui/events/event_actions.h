#pragma once

// The bulk changes of the events list's actions side bar: one property of
// every selected event and task (a planned occurrence: its scheduled event,
// once however many of its occurrences are selected), stored in one undo
// step of kind edit.

#include <cstdint>
#include <vector>

#include "ui/common/list_frame_actions.h"

namespace dalvo {
class TDalvoDB;
class TEvent;
}  // namespace dalvo

namespace VTUtils {
class VTNode;
}

// The action codes the events list handles (TActionsState::ActionCode).
namespace EventAction {
enum : int {
  kCategory = 1,
  kFamilyMember = 2,
  kPayee = 3,
  kTags = 4,  // empty: every tag goes; else the tags are added after the own ones
  kTitle = 7,
  kComment = 8,
  kReadOnly = 11,
  kHidden = 12,
  kOwner = 13,
  kProject = 14,
  kPriority = 15,
  kStatus = 16,
};
}  // namespace EventAction

// The values the actions bar collected.
struct TEventActionValues : TListActionValues {
  int priority = 2;  // 0 very low .. 4 very high
  int status = 1;    // 0 failed, 1 in progress, 2 completed
};

// Writes the value of a code into an event or scheduled event; true when a
// field changed. Read-only and hidden change only for the entry's owner or
// the administrator (user 0), the owner only for the administrator. The
// status and the priority apply to events and tasks alike; the kind, the
// date and a schedule's rule never change. Unknown codes change nothing.
bool ApplyActionToEvent(int code, const TEventActionValues& values, uint64_t currentUserId,
                        dalvo::TEvent& event);

// Applies a code to the selected rows (given depth first): entry rows only;
// a planned occurrence through its scheduled event, each schedule once.
// Entries that are gone, hidden, of another class, read-only for the user,
// or that the change leaves as they are, are passed over; the undo step is
// opened before the first entry that is stored, so nothing stored opens no
// step. Returns the number of entries stored.
int ApplyEventAction(dalvo::TDalvoDB& db, int code, const TEventActionValues& values,
                     const std::vector<VTUtils::VTNode*>& selected);
