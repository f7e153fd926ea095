/*
 * Turns the ticks on a register's top-level rows into a checked total and into stored statuses.
 * CheckedTotal and SetAllChecked only walk the list tree. ApplyReconciliation maps each row's tick
 * to reconciled or uncleared and sends entry rows to ReconcileTransaction and split rows to
 * ReconcileSplit. Each of these reloads the stored entry, returns when nothing would change, and
 * writes back a copy with the new status. Rows of other kinds are passed over.
 */
#include "ui/register/reconciliation_marks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "db/file/database.h"
#include "ui/register/register_list.h"

using dalvo::TSplit;
using dalvo::TTransaction;
using VTUtils::VTNode;

namespace {

// NaN or infinite amounts count as 0, so one bad row cannot turn the whole total into NaN.
double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

// A split row adds up its parts that carry the Keep mark. Example: kept parts 10 and -3 and an
// unkept part 5 give 7. Any other row gives its own amount.
double RowTotal(const VTNode& node) {
  if (node.Row.RowKind != VTUtils::rkSplit) return Finite(node.Row.Amount);
  double total = 0;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& part = node.Child(i);
    if (part.Row.Keep) total += Finite(part.Row.Amount);
  }
  return total;
}

void ReconcileTransaction(dalvo::TDalvoDB& db, uint64_t id, uint8_t status) {
  const auto* stored =
      dynamic_cast<const TTransaction*>(db.GetEntry(id, TTransaction::kTableIndex));
  // A missing id, or an entry of another type under it, is passed over without a write.
  if (!stored || stored->header.typeCode != dalvo::kTypeTransaction) return;
  // An unchanged status issues no update.
  if (stored->status == status) return;
  auto copy = std::make_unique<TTransaction>(*stored);
  copy->LoadTexts(db);
  copy->status = status;
  db.UpdateEntry(std::move(copy));
}

void ReconcileSplit(dalvo::TDalvoDB& db, uint64_t id, uint8_t status) {
  const auto* stored = dynamic_cast<const TSplit*>(db.GetEntry(id, TSplit::kTableIndex));
  if (!stored || stored->header.typeCode != dalvo::kTypeSplit) return;
  // A split the current user may not change is left as stored.
  if (db.IsReadOnlyForCurrentUser(*stored)) return;
  TSplit split(*stored);
  split.LoadTexts(db);
  db.LoadSplits(split);
  // The split is rewritten even when its own status already matches, as long as any part differs.
  // Example: a reconciled split with one uncleared part, ticked, still reaches SaveSplit.
  const bool partsDiffer =
      std::any_of(split.parts.begin(), split.parts.end(),
                  [&](const TTransaction& part) { return part.status != status; });
  if (split.status == status && !partsDiffer) return;
  split.status = status;
  db.SaveSplit(split);
}

}  // namespace

double CheckedTotal(const TRegisterList& list) {
  const VTNode& root = list.Tree().Root();
  double total = 0;
  for (int i = 0; i < root.ChildCount(); ++i) {
    const VTNode& node = root.Child(i);
    // Every checked top-level row counts, whatever its kind.
    if (list.IsChecked(node)) total += RowTotal(node);
  }
  return total;
}

void SetAllChecked(TRegisterList& list, bool checked) {
  const VTNode& root = list.Tree().Root();
  for (int i = 0; i < root.ChildCount(); ++i) list.SetChecked(root.Child(i), checked);
}

void ApplyReconciliation(dalvo::TDalvoDB& db, const TRegisterList& list) {
  const VTNode& root = list.Tree().Root();
  for (int i = 0; i < root.ChildCount(); ++i) {
    const VTNode& node = root.Child(i);
    // The status is computed for every row but written only for entry and split rows.
    const uint8_t status =
        list.IsChecked(node) ? dalvo::kStatusReconciled : dalvo::kStatusUncleared;
    if (node.Row.RowKind == VTUtils::rkEntry) ReconcileTransaction(db, node.Row.Key, status);
    if (node.Row.RowKind == VTUtils::rkSplit) ReconcileSplit(db, node.Row.Key, status);
  }
}
