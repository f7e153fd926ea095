#pragma once

// The bulk changes of the actions side bar on the pages that list whole
// entries of one class (budgets, loans): one property of every selected
// entry, written back in one undo step of kind edit.
//
// Use on a page (the actions bar posted Notices::kApplyAction, code in
// lParam):
//
//   std::vector<uint64_t> ids = SelectedEntryIds();    // list_page_base.h
//   const int stored = BulkEdit<dalvo::TLoan>::Apply(
//       db, code, actions->State(), ids,
//       [&] { Session().OpenUndoStep(dalvo::kUndoEdit); });
//   if (stored > 0) Session().NotifyChanged();
//   Refresh();                                          // always, directly
//
// The rules, for every code:
//   - an entry that is gone, hidden from the user, of another class, or
//     read-only for the user (not the owner, not the administrator) is
//     passed over without a message;
//   - read-only (11) and visibility (12) change only entries the user owns,
//     any entry for the administrator (user id 0); owner (13) only for the
//     administrator;
//   - a copy that the code leaves as it was is not stored (its change stamp
//     stays), and the undo step is opened just before the first store, so a
//     call that stores nothing opens no step.
//
// T is an entry class with a TBaseEntry header, the TTaggedEntry
// classification and the texts name and comment (dalvo::TBudget,
// dalvo::TLoan). Plain C++ over the engine: tests reach it without a screen.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "db/model/dalvo_db.h"
#include "ui/common/actions_state.h"
#include "ui/common/list_frame_actions.h"

namespace BulkEditRules {
// Whether the user may set the read-only and hidden flags of an entry owned
// by ownerId: its owner, and the administrator.
bool MaySetAccessSwitches(uint64_t currentUserId, uint64_t ownerId);
// Whether the user may give an entry another owner: the administrator only.
bool MaySetOwner(uint64_t currentUserId);
}  // namespace BulkEditRules

template <class T>
class BulkEdit {
 public:
  // Changes one copy by the code with the value the bar collected; true when
  // a field changed. Codes the pages do not offer change nothing.
  static bool ApplyCode(int code, const TActionsState& values, uint64_t currentUserId, T& entry);

  // Applies the code to the stored entries with the ids, in order, each id
  // once: a copy of each (texts loaded) is changed and, when it changed,
  // handed to UpdateEntry. openStep runs once, before the first store.
  // Returns how many entries were stored.
  static int Apply(dalvo::TDalvoDB& db, int code, const TActionsState& values,
                   const std::vector<uint64_t>& ids, const std::function<void()>& openStep);
};

// --- Implementation ---

template <class T>
bool BulkEdit<T>::ApplyCode(int code, const TActionsState& values, uint64_t currentUserId,
                            T& entry) {
  using A = TActionsState;
  auto assign = [](auto& field, const auto& value) {
    if (field == value) return false;
    field = value;
    return true;
  };
  // The classification is changed as on the lists of transactions and
  // events.
  if (const std::optional<bool> changed =
          ApplyClassificationAction(code, ListActionValuesOf(values), entry)) {
    return *changed;
  }
  switch (code) {
    case A::kRenameDescription:
      return assign(entry.name, values.RenameText.toStdU16String());
    case A::kRenameComment:
      return assign(entry.comment, values.RenameText.toStdU16String());
    case A::kReadOnly:
      if (!BulkEditRules::MaySetAccessSwitches(currentUserId, entry.header.ownerId)) return false;
      return assign(entry.header.readOnly, static_cast<uint8_t>(values.ReadOnly ? 1 : 0));
    case A::kVisibility:
      if (!BulkEditRules::MaySetAccessSwitches(currentUserId, entry.header.ownerId)) return false;
      return assign(entry.header.hidden, static_cast<uint8_t>(values.Hidden ? 1 : 0));
    case A::kOwner:
      if (!BulkEditRules::MaySetOwner(currentUserId)) return false;
      return assign(entry.header.ownerId, values.OwnerId);
    default:
      return false;
  }
}

template <class T>
int BulkEdit<T>::Apply(dalvo::TDalvoDB& db, int code, const TActionsState& values,
                       const std::vector<uint64_t>& ids, const std::function<void()>& openStep) {
  int stored = 0;
  bool opened = false;
  std::set<uint64_t> seen;
  for (uint64_t id : ids) {
    if (!seen.insert(id).second) continue;
    const dalvo::TBaseEntry* found = db.GetEntry(id, T::kTableIndex);
    if (found == nullptr || found->header.typeCode != T::kTypeCode) continue;
    if (db.IsReadOnlyForCurrentUser(*found)) continue;
    auto copy = std::make_unique<T>(static_cast<const T&>(*found));
    copy->LoadTexts(db);
    if (!ApplyCode(code, values, db.CurrentUserId(), *copy)) continue;
    if (!opened) {
      if (openStep) openStep();
      opened = true;
    }
    if (db.UpdateEntry(std::move(copy))) ++stored;
  }
  return stored;
}
