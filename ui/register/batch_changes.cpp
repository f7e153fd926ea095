/*
 * Applies one batch action, chosen by a BatchAction code, to the register rows a user selected, in
 * one undo edit step opened at the first entry or split row. TBatch walks the selection and sends
 * planned rows to their scheduled transaction, other entry rows to their transaction and split
 * rows to their split; its two sets let each schedule and split be changed once. Each entry is
 * copied, its texts loaded, changed through ApplyBatchToEntry or ApplyBatchToSplit and written
 * only when something differs. Status and access of a split part go to the whole split.
 */
#include "ui/register/batch_changes.h"

#include <algorithm>
#include <memory>
#include <set>
#include <type_traits>

#include "db/core/undo_step.h"
#include "db/model/dalvo_db.h"
#include "ui/common/row_tree.h"

using dalvo::TScheduledTransaction;
using dalvo::TSplit;
using dalvo::TTransaction;

namespace {

// Writes only a different value and reports whether it wrote; type_identity_t lets the field alone
// decide T, so a value of another type is converted to it.
template <class T>
bool Assign(T& field, const std::type_identity_t<T>& value) {
  if (field == value) return false;
  field = value;
  return true;
}

bool IsAccessCode(int code) {
  return code == BatchAction::kReadOnly || code == BatchAction::kHidden ||
         code == BatchAction::kOwner;
}

// Access changes: by the administrator, or by the entry's owner; the owner
// only by the administrator.
bool MayChangeAccess(int code, uint64_t currentUserId, const dalvo::THeader& header) {
  // Id 0 may make every access change, the owner included; any other user only read-only and
  // hidden, and only on entries that user owns.
  if (currentUserId == 0) return true;
  return code != BatchAction::kOwner && header.ownerId == currentUserId;
}

// What the head of a split and a transaction share.
template <class Entry>
bool ApplyShared(int code, const TBatchValues& values, uint64_t currentUserId, Entry& entry) {
  // Built once for the text codes; the other codes ignore it.
  const std::u16string text = values.renameText.toStdU16String();
  switch (code) {
    case BatchAction::kFavourite:
      // The favourite mark is kept in customField2 as 1 or 0.
      return Assign<uint8_t>(entry.customField2, values.favourite ? 1 : 0);
    case BatchAction::kStatus:
      return Assign<uint8_t>(entry.status, values.status);
    case BatchAction::kDescription:
      return Assign(entry.description, text);
    case BatchAction::kComment:
      return Assign(entry.comment, text);
    case BatchAction::kCustomField1:
      return Assign(entry.customField1, text);
    case BatchAction::kCustomField3:
      return Assign(entry.customField3, text);
    default:
      break;
  }
  // A code neither handled above nor an access code changes nothing, as does an access change the
  // user may not make.
  if (!IsAccessCode(code) || !MayChangeAccess(code, currentUserId, entry.header)) return false;
  dalvo::THeader& header = entry.header;
  // The whole header is compared before and after, so setting a flag to the value it already had
  // reports no change.
  const dalvo::THeader before = header;
  if (code == BatchAction::kReadOnly)
    entry.SetAccess(values.readOnly ? 1 : 0, header.hidden, header.ownerId);
  if (code == BatchAction::kHidden)
    entry.SetAccess(header.readOnly, values.hidden ? 1 : 0, header.ownerId);
  if (code == BatchAction::kOwner) entry.SetAccess(header.readOnly, header.hidden, values.ownerId);
  return !(before == header);
}

// The status and access of a split belong to all its parts.
bool ChangesWholeSplit(int code) { return code == BatchAction::kStatus || IsAccessCode(code); }

// A split's parts differ from their head in what the code writes.
bool PartsDiffer(int code, const TSplit& split) {
  return std::any_of(split.parts.begin(), split.parts.end(), [&](const TTransaction& part) {
    if (code == BatchAction::kStatus) return part.status != split.status;
    return part.header.readOnly != split.header.readOnly ||
           part.header.hidden != split.header.hidden || part.header.ownerId != split.header.ownerId;
  });
}

class TBatch {
 public:
  TBatch(dalvo::TDalvoDB& db, int code, const TBatchValues& values)
      : db_(db), code_(code), values_(values) {}

  bool Run(const std::vector<VTUtils::VTNode*>& selected) {
    for (const VTUtils::VTNode* node : selected) {
      // Null entries and the root are passed over.
      if (!node || node->IsRoot()) continue;
      const VTUtils::VTRow& row = node->Row;
      if (row.RowKind == VTUtils::rkEntry) {
        // The undo step opens at the first entry or split row only, so a selection of other rows
        // records no step and Run returns false.
        Open();
        if (row.Planned) {
          // Several planned rows can come from one schedule; the set lets only the first change
          // it.
          if (schedules_.insert(row.ScheduleId).second) ChangeSchedule(row.ScheduleId);
        } else {
          ChangeTransaction(row.Key);
        }
      } else if (row.RowKind == VTUtils::rkSplit) {
        Open();
        if (splits_.insert(row.Key).second) ChangeSplit(row.Key);
      }
    }
    return opened_;
  }

 private:
  void Open() {
    if (opened_) return;
    db_.NewUndoStep(dalvo::kUndoEdit);
    opened_ = true;
  }

  void ChangeSchedule(uint64_t id) {
    const auto* stored = dynamic_cast<const TScheduledTransaction*>(
        db_.GetEntry(id, TScheduledTransaction::kTableIndex));
    // An entry of another type code under this id is left alone.
    if (!stored || stored->header.typeCode != dalvo::kTypeScheduledTransaction) return;
    auto copy = std::make_unique<TScheduledTransaction>(*stored);
    copy->LoadTexts(db_);
    if (ApplyBatchToEntry(code_, values_, db_.CurrentUserId(), *copy))
      db_.UpdateEntry(std::move(copy));
  }

  void ChangeTransaction(uint64_t id) {
    const auto* stored =
        dynamic_cast<const TTransaction*>(db_.GetEntry(id, TTransaction::kTableIndex));
    if (!stored || stored->header.typeCode != dalvo::kTypeTransaction) return;
    // For a part of a split, status and access go to the whole split through its head, once per
    // split, so the parts cannot disagree with it.
    if (stored->parentId != 0 && ChangesWholeSplit(code_)) {
      if (splits_.insert(stored->parentId).second) ChangeSplit(stored->parentId);
      return;
    }
    auto copy = std::make_unique<TTransaction>(*stored);
    copy->LoadTexts(db_);
    if (ApplyBatchToEntry(code_, values_, db_.CurrentUserId(), *copy))
      db_.UpdateEntry(std::move(copy));
  }

  void ChangeSplit(uint64_t id) {
    const auto* stored = dynamic_cast<const TSplit*>(db_.GetEntry(id, TSplit::kTableIndex));
    if (!stored || stored->header.typeCode != dalvo::kTypeSplit) return;
    auto split = std::make_unique<TSplit>(*stored);
    split->LoadTexts(db_);
    db_.LoadSplits(*split);
    // Whole-split codes save the split even when the head already had the value but a part
    // differs, as with a head marked read-only and one part still not.
    const bool changed = ApplyBatchToSplit(code_, values_, db_.CurrentUserId(), *split);
    if (ChangesWholeSplit(code_)) {
      // Both checks look at the stored split, so its access before the change decides whether the
      // save may happen.
      const bool mayChange =
          !IsAccessCode(code_) || MayChangeAccess(code_, db_.CurrentUserId(), stored->header);
      if (mayChange && (changed || PartsDiffer(code_, *split)) &&
          !db_.IsReadOnlyForCurrentUser(*stored)) {
        db_.SaveSplit(*split);
      }
      return;
    }
    if (!changed) return;
    // Other codes concern only the head, so the loaded parts are dropped before the head is
    // updated.
    split->parts.clear();
    db_.UpdateEntry(std::move(split));
  }

  dalvo::TDalvoDB& db_;
  int code_;
  const TBatchValues& values_;
  std::set<uint64_t> schedules_;
  std::set<uint64_t> splits_;
  bool opened_ = false;
};

}  // namespace

bool ApplyBatchToEntry(int code, const TBatchValues& values, uint64_t currentUserId,
                       TTransaction& entry) {
  // Classification actions are tried first; an empty result means the code is not one of them, and
  // it falls to the shared fields.
  if (const std::optional<bool> changed = ApplyClassificationAction(code, values, entry))
    return *changed;
  return ApplyShared(code, values, currentUserId, entry);
}

bool ApplyBatchToSplit(int code, const TBatchValues& values, uint64_t currentUserId,
                       TSplit& split) {
  return ApplyShared(code, values, currentUserId, split);
}

bool ApplyBatchChange(dalvo::TDalvoDB& db, int code, const TBatchValues& values,
                      const std::vector<VTUtils::VTNode*>& selected) {
  // A new TBatch per call, so its sets of changed schedules and splits and its open undo step last
  // for this selection only.
  return TBatch(db, code, values).Run(selected);
}
