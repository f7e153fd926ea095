/*
 * Turns the events list's focused node, selection count or selected nodes into plain answers:
 * button states, the proposed date, Copy and Edit requests and a deletion plan. DeletionQuestion
 * words that plan and DeleteEvents carries it out against the database. Root nodes, missing nodes
 * and non-entry rows are filtered out at each step. Nothing here keeps state between calls.
 */
#include "ui/events/event_commands.h"

#include <algorithm>
#include <set>

#include "db/core/undo_step.h"
#include "db/entries/event.h"
#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/common/row_tree.h"
#include "ui/events/events_tree_builder.h"

using dalvo::ADate;
using VTUtils::VTNode;

TEventButtonStates ButtonStates(size_t selectedCount, const VTNode* focused) {
  TEventButtonStates states;
  // A multiple selection only ever enables Delete; Copy, Edit and Apply now need exactly one
  // focused row.
  if (selectedCount >= 2) {
    states.remove = true;
    return states;
  }
  // The root row and no focus leave every state false.
  if (!focused || focused->IsRoot()) return states;
  // Group and directory rows allow Copy (a preset or an Add), but only an entry row can be edited,
  // deleted or applied.
  const bool entry = focused->Row.RowKind == VTUtils::rkEntry;
  states.copy = true;
  states.edit = entry;
  states.remove = entry;
  states.applyNow = entry && focused->Row.Planned;
  return states;
}

ADate ProposedEventDate(double lastEntryDate, ADate firstDay, ADate lastDay) {
  // A one-day range, for example a list showing only one day, proposes that day whatever was
  // stored last.
  if (firstDay == lastDay) return firstDay;
  // Otherwise the floating date kept by the editor flow's last OK becomes the proposal.
  return ADate(lastEntryDate);
}

TEventCopyRequest CopyRequestFor(size_t selectedCount, const VTNode* focused) {
  TEventCopyRequest request;
  // With anything but one non-root focused row, kind stays kNothing and Copy opens nothing.
  if (selectedCount != 1 || !focused || focused->IsRoot()) return request;
  const VTUtils::VTRow& row = focused->Row;
  switch (row.RowKind) {
    case VTUtils::rkEntry:
      request.kind = TEventCopyRequest::kCopy;
      request.scheduledSource = row.Planned;
      // A planned occurrence copies its schedule, so the source id is the schedule's id rather
      // than the row key.
      request.sourceId = row.Planned ? row.ScheduleId : row.Key;
      break;
    case VTUtils::rkDirectory:
      // A directory row copies without a source (sourceId stays 0); only the id matching the row's
      // grouping is preset, e.g. a payee directory sets payeeId to its key.
      request.kind = TEventCopyRequest::kCopy;
      if (row.GroupKind == EventGroup::kCategory) request.categoryId = row.Key;
      if (row.GroupKind == EventGroup::kFamilyMember) request.familyMemberId = row.Key;
      if (row.GroupKind == EventGroup::kPayee) request.payeeId = row.Key;
      if (row.GroupKind == EventGroup::kProject) request.projectId = row.Key;
      break;
    case VTUtils::rkGroup:
      // A group row, such as a day group, opens a plain Add with no presets.
      request.kind = TEventCopyRequest::kAdd;
      break;
    default:
      break;
  }
  return request;
}

TEventEditRequest EditRequestFor(size_t selectedCount, const VTNode* focused) {
  TEventEditRequest request;
  // Edit needs a single focused entry row; every other case leaves valid false.
  if (selectedCount != 1 || !focused || focused->IsRoot() ||
      focused->Row.RowKind != VTUtils::rkEntry) {
    return request;
  }
  request.valid = true;
  request.scheduled = focused->Row.Planned;
  // A planned occurrence is edited through its schedule, so its ScheduleId is taken instead of its
  // key.
  request.id = request.scheduled ? focused->Row.ScheduleId : focused->Row.Key;
  return request;
}

TEventDeletion DeletionFor(const std::vector<VTNode*>& selected) {
  TEventDeletion deletion;
  // The set only deduplicates: several occurrences of one schedule add its id once, and the vector
  // keeps the order each schedule was first met.
  std::set<uint64_t> schedules;
  for (const VTNode* node : selected) {
    if (!node || node->IsRoot() || node->Row.RowKind != VTUtils::rkEntry) continue;
    if (node->Row.Planned) {
      if (schedules.insert(node->Row.ScheduleId).second)
        deletion.schedules.push_back(node->Row.ScheduleId);
    } else {
      deletion.events.push_back(node->Row.Key);
    }
  }
  return deletion;
}

QString DeletionQuestion(const TEventDeletion& deletion) {
  // The warning about whole schedules is appended only when at least one schedule is in the plan.
  QString text = GetLocalizedText(62000, QStringLiteral("Delete the selected events and tasks?"));
  if (!deletion.schedules.empty()) {
    text += QStringLiteral("\n\n") +
            GetLocalizedText(62001, QStringLiteral("A planned occurrence is deleted with its "
                                                   "whole schedule and all its occurrences."));
  }
  return text;
}

int DeleteEvents(dalvo::TDalvoDB& db, const TEventDeletion& deletion) {
  // The undo step is opened lazily, so a plan whose entries are all gone or read-only creates no
  // step.
  bool opened = false;
  int deleted = 0;
  auto remove = [&](uint8_t table, uint32_t typeCode, uint64_t id) {
    const dalvo::TBaseEntry* stored = db.GetEntry(id, table);
    // Skips ids that no longer exist, whose stored type differs from the table's expected type
    // code, or that the current user may not change.
    if (!stored || stored->header.typeCode != typeCode || db.IsReadOnlyForCurrentUser(*stored))
      return;
    if (!opened) {
      db.NewUndoStep(dalvo::kUndoDelete);
      opened = true;
    }
    // Only deletions the store reports as done are counted.
    if (db.DeleteEntry(table, id, true)) ++deleted;
  };
  for (uint64_t id : deletion.events)
    remove(dalvo::TEvent::kTableIndex, dalvo::TEvent::kTypeCode, id);
  // Schedules are removed after plain events, inside the same undo step.
  for (uint64_t id : deletion.schedules)
    remove(dalvo::TScheduledEvent::kTableIndex, dalvo::TScheduledEvent::kTypeCode, id);
  return deleted;
}
