/*
 * Copies the actions bar's shared values out of TActionsState and writes one classification change
 * into a tagged entry. ListActionValuesOf runs first, and ApplyClassificationAction then takes its
 * result for one code at a time. It returns no value for codes it does not handle, so the caller
 * can tell those apart from "unchanged".
 */
#include "ui/common/list_frame_actions.h"

#include "db/entries/tagged_entry.h"
#include "ui/common/actions_state.h"

namespace {

// Writes only on a difference, so the result says whether the entry changed: writing 4 over 9
// gives true, writing 9 over 9 gives false.
bool AssignId(uint64_t& field, uint64_t value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

TListActionValues ListActionValuesOf(const TActionsState& state) {
  TListActionValues values;
  values.categoryId = state.CategoryId;
  values.familyMemberId = state.FamilyId;
  values.payeeId = state.PayeeId;
  values.projectId = state.ProjectId;
  values.tagIds.assign(state.TagIds.begin(), state.TagIds.end());
  values.renameText = state.RenameText;
  values.readOnly = state.ReadOnly;
  values.hidden = state.Hidden;
  values.ownerId = state.OwnerId;
  return values;
}

std::optional<bool> ApplyClassificationAction(int code, const TListActionValues& values,
                                              dalvo::TTaggedEntry& entry) {
  switch (code) {
    case TActionsState::kCategory:
      return AssignId(entry.categoryId, values.categoryId);
    case TActionsState::kFamily:
      return AssignId(entry.familyMemberId, values.familyMemberId);
    case TActionsState::kPayee:
      return AssignId(entry.payeeId, values.payeeId);
    case TActionsState::kProject:
      return AssignId(entry.projectId, values.projectId);
    case TActionsState::kTags: {
      if (values.tagIds.empty()) {
        const bool had = !entry.tagIds.empty();
        entry.tagIds.clear();
        return had;
      }
      bool added = false;
      for (uint64_t id : values.tagIds) {
        // Zero ids are skipped. AddTag is called before the ||, so every id is tried even after
        // one has returned true.
        if (id != 0) added = entry.AddTag(id) || added;
      }
      return added;
    }
    default:
      return std::nullopt;
  }
}
