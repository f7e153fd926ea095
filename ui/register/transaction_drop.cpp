/*
 * Decides whether selected register rows can be dragged and where they land, and applies a drop.
 * DropTarget climbs from the row under the pointer to the nearest row that is not an entry. TDrop
 * then, within one undo step, re-classifies each dropped transaction or schedule by the grouping
 * rows above the target, and when grouping by day onto a dated group, moves unsplit transactions
 * to that day. Split parts are not redated one by one: their split ids are collected, and each
 * split is redated with all its parts after every row is handled.
 */
#include "ui/register/transaction_drop.h"

#include <memory>
#include <optional>
#include <set>

#include "db/core/undo_step.h"
#include "db/model/dalvo_db.h"
#include "ui/common/row_tree.h"
#include "ui/register/register_options.h"

using dalvo::TScheduledTransaction;
using dalvo::TTransaction;
using VTUtils::VTNode;

bool CanDragSelection(const std::vector<VTNode*>& selected) {
  for (const VTNode* node : selected) {
    // One entry row is enough; other selected rows are ignored.
    if (node && !node->IsRoot() && node->Row.RowKind == VTUtils::rkEntry) return true;
  }
  return false;
}

const VTNode* DropTarget(const VTNode* underDrop) {
  const VTNode* target = underDrop;
  while (target && !target->IsRoot() && VTUtils::IsEntryRow(target->Row)) target = target->Parent();
  if (!target || target->IsRoot()) return nullptr;
  // A total group row never takes a drop.
  if (target->Row.RowKind == VTUtils::rkGroup && target->Row.GroupKind == VTUtils::gkTotal)
    return nullptr;
  return target;
}

namespace {

// The item of the nearest directory row of a kind at or above the target.
uint64_t ItemAbove(const VTNode& target, int32_t groupKind) {
  // The target itself is checked first; 0 when no such row is above, so the dropped row loses that
  // classification.
  for (const VTNode* node = &target; node && !node->IsRoot(); node = node->Parent()) {
    if (node->Row.RowKind == VTUtils::rkDirectory && node->Row.GroupKind == groupKind)
      return node->Row.Key;
  }
  return 0;
}

class TDrop {
 public:
  TDrop(dalvo::TDalvoDB& db, const TRegisterOptions& options, const VTNode& target)
      : db_(db), options_(options), target_(target) {
    const VTUtils::VTRow& row = target.Row;
    // A day is set only when grouping by day and the target is a group with a period.
    if (options.GroupByDay && row.RowKind == VTUtils::rkGroup && row.Period > 0)
      day_ = dalvo::ADate(row.Period);
  }

  void Run(const std::vector<VTNode*>& selected) {
    // The whole drop is one undo step.
    db_.NewUndoStep(dalvo::kUndoEdit);
    for (const VTNode* node : selected) {
      if (!node || node->IsRoot() || node->Row.RowKind != VTUtils::rkEntry) continue;
      if (node->Row.Planned) {
        DropSchedule(node->Row.ScheduleId);
      } else {
        DropTransaction(node->Row.Key);
      }
    }
    // Last, as saving a split gives its parts new ids.
    for (uint64_t splitId : splits_) RedateSplit(splitId);
  }

 private:
  bool Classify(TTransaction& entry) const {
    bool changed = false;
    const struct {
      bool on;
      int32_t groupKind;
      uint64_t& field;
    } groupings[] = {{options_.GroupByCategory, 5, entry.categoryId},
                     {options_.GroupByFamilyMember, 6, entry.familyMemberId},
                     {options_.GroupByPayee, 7, entry.payeeId},
                     {options_.GroupByProject, 8, entry.projectId}};
    for (const auto& grouping : groupings) {
      if (!grouping.on) continue;
      // Each grouping that is on takes the item of the nearest directory of its kind, overwriting
      // the field; changed is true only if a value differs.
      const uint64_t value = ItemAbove(target_, grouping.groupKind);
      if (grouping.field != value) {
        grouping.field = value;
        changed = true;
      }
    }
    return changed;
  }

  void DropSchedule(uint64_t id) {
    const auto* stored = dynamic_cast<const TScheduledTransaction*>(
        db_.GetEntry(id, TScheduledTransaction::kTableIndex));
    if (!stored || stored->header.typeCode != dalvo::kTypeScheduledTransaction) return;
    auto copy = std::make_unique<TScheduledTransaction>(*stored);
    copy->LoadTexts(db_);
    // A schedule is re-classified but never redated, and written only when something changed.
    if (Classify(*copy)) db_.UpdateEntry(std::move(copy));
  }

  void DropTransaction(uint64_t id) {
    const auto* stored =
        dynamic_cast<const TTransaction*>(db_.GetEntry(id, TTransaction::kTableIndex));
    if (!stored || stored->header.typeCode != dalvo::kTypeTransaction) return;
    auto copy = std::make_unique<TTransaction>(*stored);
    copy->LoadTexts(db_);
    const uint64_t splitId = copy->parentId;
    bool changed = Classify(*copy);
    // Only a transaction outside a split takes the day directly.
    if (day_ && splitId == 0 && copy->date != *day_) {
      copy->date = *day_;
      changed = true;
    }
    if (changed) db_.UpdateEntry(std::move(copy));
    // A part's split is collected whenever a day is set, even when its classification did not
    // change.
    if (day_ && splitId != 0) splits_.insert(splitId);
  }

  // A part never moves alone: its split takes the day, and all its parts.
  void RedateSplit(uint64_t id) {
    const auto* stored = dynamic_cast<const dalvo::TSplit*>(db_.GetEntry(id, dalvo::kTableGeneral));
    if (!stored || stored->header.typeCode != dalvo::kTypeSplit) return;
    // Skipped when the split is already on the day or is read-only for the current user.
    if (stored->date == *day_ || db_.IsReadOnlyForCurrentUser(*stored)) return;
    dalvo::TSplit split(*stored);
    split.LoadTexts(db_);
    // The parts are loaded so saving the split writes them with the new day.
    db_.LoadSplits(split);
    split.date = *day_;
    db_.SaveSplit(split);
  }

  dalvo::TDalvoDB& db_;
  const TRegisterOptions& options_;
  const VTNode& target_;
  std::optional<dalvo::ADate> day_;
  std::set<uint64_t> splits_;
};

}  // namespace

void DropTransactions(dalvo::TDalvoDB& db, const TRegisterOptions& options, const VTNode& target,
                      const std::vector<VTNode*>& selected) {
  TDrop(db, options, target).Run(selected);
}
