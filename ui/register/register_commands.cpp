/*
 * Turns the focused and selected tree rows into decisions for the register's commands: the date to
 * propose, what Copy prefills, what Edit opens, and which entries a delete removes. Each function
 * reads a node's VTRow: its row kind, group kind, planned flag, key and schedule id.
 * EditRequestFor and DeleteSelectedRows also look up the stored transaction to find its split
 * through parentId.
 */
#include "ui/register/register_commands.h"

#include <set>

#include "db/core/undo_step.h"
#include "db/model/dalvo_db.h"
#include "ui/common/row_tree.h"
#include "ui/register/register_list.h"

using dalvo::ADate;
using VTUtils::VTNode;

// A single-day range always wins. Otherwise the floating last entry date becomes the day, even if
// it lies outside the range.
ADate ProposedDate(double lastEntryDate, ADate firstDay, ADate lastDay) {
  if (firstDay == lastDay) return firstDay;
  return ADate(lastEntryDate);
}

namespace {

// The walk starts at the parent, so a node that is itself the group does not count, and a null
// group never matches.
bool LiesBelow(const VTNode& node, const VTNode* group) {
  if (!group) return false;
  for (const VTNode* up = node.Parent(); up; up = up->Parent()) {
    if (up == group) return true;
  }
  return false;
}

}  // namespace

// An entry row copies from its schedule when planned, otherwise from its own key. A directory row
// fills category, family member or payee according to its group kind. With income/expense
// grouping, it also sets the default account as target below Income or as source below Expenses. A
// period group replaces the date with its own day, and the two fixed groups set the default
// account as target or source.
std::optional<TCopyRequest> CopyRequestFor(const VTNode& focused, const TRegisterList& list,
                                           ADate date) {
  const VTUtils::VTRow& row = focused.Row;
  TCopyRequest request;
  request.scheduled = list.Options.ScheduledMode;
  request.prefill.date = date;
  const uint64_t account = list.DefaultAccount();
  switch (row.RowKind) {
    case VTUtils::rkEntry:
      if (row.Planned) {
        request.prefill.fromSchedule = true;
        request.prefill.sourceId = row.ScheduleId;
      } else {
        request.prefill.sourceId = row.Key;
      }
      return request;
    case VTUtils::rkDirectory:
      if (row.GroupKind == 5) request.prefill.categoryId = row.Key;
      if (row.GroupKind == 6) request.prefill.familyMemberId = row.Key;
      if (row.GroupKind == 7) request.prefill.payeeId = row.Key;
      if (list.Options.ShowIncomeExpense) {
        if (LiesBelow(focused, list.IncomeRow())) request.prefill.targetAccountId = account;
        if (LiesBelow(focused, list.ExpensesRow())) request.prefill.sourceAccountId = account;
      }
      return request;
    case VTUtils::rkGroup:
      if (row.GroupKind == VTUtils::gkPeriod) request.prefill.date = ADate(row.Period);
      if (row.GroupKind == VTUtils::gkFirstFixed) request.prefill.targetAccountId = account;
      if (row.GroupKind == VTUtils::gkSecondFixed) request.prefill.sourceAccountId = account;
      return request;
    default:
      return std::nullopt;
  }
}

bool AddCopiesRow(size_t selectedCount, const VTNode* focused) {
  // Exactly one row must be selected, and it must be a real row, not the root.
  if (selectedCount != 1 || !focused || focused->IsRoot()) return false;
  const VTUtils::VTRow& row = focused->Row;
  return row.RowKind == VTUtils::rkDirectory ||
         (row.RowKind == VTUtils::rkGroup && row.GroupKind != VTUtils::gkTotal);
}

std::optional<ADate> GroupDayOf(size_t selectedCount, const VTNode* focused) {
  if (selectedCount != 1 || !focused || focused->IsRoot()) return std::nullopt;
  const VTUtils::VTRow& row = focused->Row;
  // Only a period (day) group has a day, and its Period holds the day number.
  if (row.RowKind != VTUtils::rkGroup || row.GroupKind != VTUtils::gkPeriod) return std::nullopt;
  return ADate(row.Period);
}

TEditRequest EditRequestFor(const dalvo::TDalvoDB& db, size_t selectedCount,
                            const VTNode* focused) {
  TEditRequest request;
  if (selectedCount != 1 || !focused || focused->IsRoot()) return request;
  const VTUtils::VTRow& row = focused->Row;
  if (row.RowKind != VTUtils::rkEntry) return request;
  if (row.Planned) {
    request.kind = TEditRequest::kScheduled;
    request.id = row.ScheduleId;
    return request;
  }
  request.kind = TEditRequest::kTransaction;
  request.id = row.Key;
  // A plain transaction with a nonzero parentId is a split part. The request keeps the part's key
  // in id and adds the split in splitId.
  const dalvo::TBaseEntry* stored = db.GetEntry(row.Key, dalvo::kTableTransactions);
  if (stored && stored->header.typeCode == dalvo::kTypeTransaction) {
    const uint64_t splitId = static_cast<const dalvo::TTransaction*>(stored)->parentId;
    if (splitId != 0) {
      request.kind = TEditRequest::kSplit;
      request.splitId = splitId;
    }
  }
  return request;
}

bool DeleteSelectedRows(dalvo::TDalvoDB& db, const std::vector<VTNode*>& selected) {
  // The undo step opens on the first entry row only, so a selection with no entry rows opens none
  // and returns false.
  bool opened = false;
  std::set<uint64_t> splits;
  for (const VTNode* node : selected) {
    if (!node || node->IsRoot() || node->Row.RowKind != VTUtils::rkEntry) continue;
    if (!opened) {
      db.NewUndoStep(dalvo::kUndoDelete);
      opened = true;
    }
    const VTUtils::VTRow& row = node->Row;
    if (row.Planned) {
      db.DeleteEntry(dalvo::kTableGeneral, row.ScheduleId, true);
      continue;
    }
    uint64_t splitId = 0;
    const dalvo::TBaseEntry* stored = db.GetEntry(row.Key, dalvo::kTableTransactions);
    if (stored && stored->header.typeCode == dalvo::kTypeTransaction)
      splitId = static_cast<const dalvo::TTransaction*>(stored)->parentId;
    // The split is recorded only when the delete succeeds, so a refused part never takes its split
    // away.
    if (db.DeleteEntry(dalvo::kTableTransactions, row.Key, true) && splitId != 0)
      splits.insert(splitId);
  }
  if (splits.empty()) return opened;
  // A split whose last part went goes with it, in the same step. Parts the
  // user cannot see keep their split.
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    // Entries that are not transactions cast to null and are skipped. The scan stops as soon as
    // every candidate split is known to keep a part.
    const auto* part = dynamic_cast<const dalvo::TTransaction*>(entry.get());
    if (part && part->parentId != 0) splits.erase(part->parentId);
    if (splits.empty()) break;
  }
  for (uint64_t splitId : splits) {
    const dalvo::TBaseEntry* split = db.GetEntry(splitId, dalvo::kTableGeneral);
    // Only an entry of split type is removed, within the undo step already opened.
    if (split && split->header.typeCode == dalvo::kTypeSplit)
      db.DeleteEntry(dalvo::kTableGeneral, splitId, true);
  }
  return opened;
}
