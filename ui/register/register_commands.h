#pragma once

// What the register's commands do with the focused and selected rows: the
// date they propose, what Copy prefills, what Edit opens, and the deletions.
// The register frame runs the editors (entry_editors.h) with these answers.

#include <cstdint>
#include <optional>
#include <vector>

#include "db/entries/adate.h"
#include "ui/common/entry_editors.h"

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {
class VTNode;
}

class TRegisterList;

// The date add and copy propose: the last entry date (a floating date), or
// the register's day when its range is a single day.
dalvo::ADate ProposedDate(double lastEntryDate, dalvo::ADate firstDay, dalvo::ADate lastDay);

// What Copy (and "Add transaction" on a group or directory row) hands the
// transaction editor; none for a description group or a split row. The
// Scheduler page's register stores what it copies as a schedule; elsewhere
// a planned occurrence is copied from its schedule as a plain transaction.
struct TCopyRequest {
  bool scheduled = false;  // store a scheduled transaction
  ITransactionEditor::TPrefill prefill;
};
std::optional<TCopyRequest> CopyRequestFor(const VTUtils::VTNode& focused,
                                           const TRegisterList& list, dalvo::ADate date);

// Whether "Add transaction" of the popup menu copies the focused row: a
// directory row or a group row other than the totals row, alone selected.
bool AddCopiesRow(size_t selectedCount, const VTUtils::VTNode* focused);

// The day a new split takes from a focused day row (alone selected).
std::optional<dalvo::ADate> GroupDayOf(size_t selectedCount, const VTUtils::VTNode* focused);

// What Edit opens for a transaction row.
struct TEditRequest {
  enum Kind { kNothing, kTransaction, kScheduled, kSplit } kind = kNothing;
  uint64_t id = 0;       // the transaction or scheduled transaction; the part of a split
  uint64_t splitId = 0;  // kSplit: the split
};
TEditRequest EditRequestFor(const dalvo::TDalvoDB& db, size_t selectedCount,
                            const VTUtils::VTNode* focused);

// Deletes the transactions of the selected transaction rows (a planned
// occurrence: its scheduled transaction) in one undo step of kind delete,
// opened before the first one, and a split whose last part went. Refusals
// are passed over. Returns whether a step was opened.
bool DeleteSelectedRows(dalvo::TDalvoDB& db, const std::vector<VTUtils::VTNode*>& selected);
