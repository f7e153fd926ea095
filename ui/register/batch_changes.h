#pragma once

// The batch changes of the register's actions side bar: one property of
// every selected transaction row, split row and planned occurrence (its
// scheduled transaction), in one undo step of kind edit.

#include <cstdint>
#include <vector>

#include "ui/common/list_frame_actions.h"

namespace dalvo {
class TDalvoDB;
class TTransaction;
class TSplit;
}  // namespace dalvo

namespace VTUtils {
class VTNode;
}

// The action codes the register handles and the value each takes.
namespace BatchAction {
enum : int {
  kCategory = 1,
  kFamilyMember = 2,
  kPayee = 3,
  kTags = 4,  // empty: every tag goes; else the tags are added
  kFavourite = 5,
  kStatus = 6,
  kDescription = 7,
  kComment = 8,
  kCustomField1 = 9,
  kCustomField3 = 10,
  kReadOnly = 11,
  kHidden = 12,
  kOwner = 13,
  kProject = 14,
};
}  // namespace BatchAction

// The values the actions bar collected.
struct TBatchValues : TListActionValues {
  bool favourite = false;
  uint8_t status = 1;
};

// Writes the value of a code into a transaction or scheduled transaction;
// true when a field changed. Access changes (read-only, hidden, owner) apply
// only to an entry the user owns, or to any for the administrator (user 0);
// the owner only for the administrator.
bool ApplyBatchToEntry(int code, const TBatchValues& values, uint64_t currentUserId,
                       dalvo::TTransaction& entry);
// The same for the head of a split (marks, status, texts, access); the
// classification codes change nothing in it.
bool ApplyBatchToSplit(int code, const TBatchValues& values, uint64_t currentUserId,
                       dalvo::TSplit& split);

// Applies a code to the selected rows (depth first): transaction rows alone
// (a part of a split alone, except that status and access belong to the whole
// split), split rows with their own fields (status and access for all their
// parts), planned occurrences through their scheduled transaction, each
// schedule and split once. Entries the store refuses, that are gone or
// hidden, and entries the change would leave as they are, are passed over.
// The step is opened before the first transaction or split row. Returns
// whether it was opened.
bool ApplyBatchChange(dalvo::TDalvoDB& db, int code, const TBatchValues& values,
                      const std::vector<VTUtils::VTNode*>& selected);
