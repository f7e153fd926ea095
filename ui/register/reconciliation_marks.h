#pragma once

// The reconciliation marks of a register in check-box mode: the top-level
// rows (transactions and split rows, parts under their splits) carry a box,
// set from the stored status by every fill; the host totals the checked rows
// and, on OK, writes the marks back as statuses.

namespace dalvo {
class TDalvoDB;
}

class TRegisterList;

// The sum of the amounts of the checked top-level rows. A split row counts
// with all its parts, also the uncleared ones the group sums leave out.
double CheckedTotal(const TRegisterList& list);

// Checks or clears every top-level row.
void SetAllChecked(TRegisterList& list, bool checked);

// Writes every top-level transaction and split whose status the mark changes:
// reconciled when checked, uncleared when not; a split with all its parts.
// Opens no undo step (the host opens one of kind reconciliation). Rows whose
// entry is gone, hidden or read-only for the user are passed over.
void ApplyReconciliation(dalvo::TDalvoDB& db, const TRegisterList& list);
