/*
 * Moves a split between the database and the editor. Load copies the stored head, fills its texts
 * and parts, and takes each part's tax out of its amount. Save copies the split, puts the tax back
 * and stores it inside one undo step, dropping that step when the engine refuses. Load calls
 * IsLocked, which can also be called alone to tell whether the head or any part stops the current
 * user saving over the split.
 */
#include "ui/split/split_store.h"

#include "db/file/database.h"
#include "session/session.h"
#include "ui/split/split_row_math.h"

namespace SplitStore {

TLoaded Load(dalvo::TDalvoDB& db, uint64_t splitId) {
  TLoaded loaded;
  const dalvo::TBaseEntry* stored =
      splitId != 0 ? db.GetEntry(splitId, dalvo::TSplit::kTableIndex) : nullptr;
  const auto* head = dynamic_cast<const dalvo::TSplit*>(stored);
  // A missing entry, an entry of another type, or a typeCode other than a split's gives the
  // default TLoaded with found false.
  if (head == nullptr || head->header.typeCode != dalvo::TSplit::kTypeCode) return loaded;
  loaded.split = *head;
  loaded.split.parts.clear();
  loaded.split.LoadTexts(db);
  db.LoadSplits(loaded.split);
  for (dalvo::TTransaction& part : loaded.split.parts) SplitMath::TakeOutTax(part);
  loaded.found = true;
  loaded.locked = IsLocked(db, splitId);
  return loaded;
}

bool IsLocked(const dalvo::TDalvoDB& db, uint64_t splitId) {
  if (splitId == 0) return false;
  const dalvo::TBaseEntry* head = db.GetEntry(splitId, dalvo::TSplit::kTableIndex);
  if (head == nullptr || db.IsReadOnlyForCurrentUser(*head)) return true;
  // Scans the whole transaction table for parts whose parent is this split; any hidden or
  // read-only one locks it.
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    const auto* part = dynamic_cast<const dalvo::TTransaction*>(entry.get());
    if (part == nullptr || part->parentId != splitId) continue;
    if (db.IsHiddenFromCurrentUser(*part) || db.IsReadOnlyForCurrentUser(*part)) return true;
  }
  return false;
}

bool Save(TSession& session, const dalvo::TSplit& split) {
  dalvo::TDataBase& db = session.Database();
  // Works on a copy so the caller's parts keep their amounts without tax.
  dalvo::TSplit copy = split;
  for (dalvo::TTransaction& part : copy.parts) SplitMath::PutBackTax(part);
  // An id of 0 means the split has never been stored.
  const dalvo::TUndoKind kind = copy.header.id == 0 ? dalvo::kUndoAdd : dalvo::kUndoEdit;
  session.OpenUndoStep(kind);
  const bool stored = db.SaveSplit(copy);
  if (!stored) {
    // Take back what the step holds and drop it, redo included.
    db.Undo();
    db.NewUndoStep(kind);
    db.DiscardUndoStep();
    session.NotifyChanged();
    return false;
  }
  session.NotifyChanged();
  return true;
}

}  // namespace SplitStore
