#pragma once

// What the events list's commands do with the focused and selected rows:
// the states of its buttons, the date they propose, what Copy and Edit open,
// the deletions and the row that typing finds. The list frame runs the
// editor and the dialogs with these answers; tests call them directly.

#include <QString>
#include <cstdint>
#include <vector>

#include "db/entries/adate.h"

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {
class VTNode;
}

// Copy, Edit and Delete enabled, "Apply now" shown.
struct TEventButtonStates {
  bool copy = false;
  bool edit = false;
  bool remove = false;
  bool applyNow = false;
};

// Two or more rows: Delete only. One focused row: Copy on any row, Edit and
// Delete on an entry row, "Apply now" on a planned occurrence or schedule.
// No focused row: nothing.
TEventButtonStates ButtonStates(size_t selectedCount, const VTUtils::VTNode* focused);

// The date Add and Copy propose: the list's day when its range is a single
// day, else the date of the last entry stored in this run (a floating date).
dalvo::ADate ProposedEventDate(double lastEntryDate, dalvo::ADate firstDay, dalvo::ADate lastDay);

// What Copy opens for the focused row (alone selected).
struct TEventCopyRequest {
  enum Kind { kNothing, kCopy, kAdd } kind = kNothing;
  bool scheduledSource = false;
  uint64_t sourceId = 0;
  uint64_t categoryId = 0;  // presets of a copy without source
  uint64_t familyMemberId = 0;
  uint64_t payeeId = 0;
  uint64_t projectId = 0;
};
TEventCopyRequest CopyRequestFor(size_t selectedCount, const VTUtils::VTNode* focused);

// What Edit opens: the event or, for a planned occurrence, its schedule.
struct TEventEditRequest {
  bool valid = false;
  bool scheduled = false;
  uint64_t id = 0;
};
TEventEditRequest EditRequestFor(size_t selectedCount, const VTUtils::VTNode* focused);

// What Delete would remove of the selected rows (given depth first): the
// entry rows; planned occurrences by their schedules, each once.
struct TEventDeletion {
  std::vector<uint64_t> events;
  std::vector<uint64_t> schedules;
  bool Empty() const { return events.empty() && schedules.empty(); }
};
TEventDeletion DeletionFor(const std::vector<VTUtils::VTNode*>& selected);
// The question asked before a deletion; it says when a planned occurrence
// takes its whole schedule with it.
QString DeletionQuestion(const TEventDeletion& deletion);
// Deletes them in one undo step of kind delete, opened before the first
// entry the store will remove (leaving deletion records); entries that are
// gone or read-only for the user stay. Returns the number deleted.
int DeleteEvents(dalvo::TDalvoDB& db, const TEventDeletion& deletion);
