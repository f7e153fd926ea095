#pragma once

#include <cstdint>

#include "db/entries/split.h"

class TSession;

namespace dalvo {
class TDalvoDB;
}

// Reading a split into the editor and storing it back, apart from the
// window. In the editor a part's amount excludes its tax or discount; the
// stored part includes it.
namespace SplitStore {

struct TLoaded {
  dalvo::TSplit split;  // a default head (today, cleared) when none was found
  bool found = false;
  // The split cannot be saved over by the logged-in user: its head is
  // read-only for them, or one of its parts is hidden from them or read-only
  // for them. Saving would either be refused or leave the parts the user
  // cannot see beside the new ones, which would count the split twice.
  bool locked = false;
};

// The stored split of that id with its texts and its visible parts, the
// tax taken out of each part's amount. An id that names no split the user
// may see gives the default head and no parts.
TLoaded Load(dalvo::TDalvoDB& db, uint64_t splitId);

// Whether the user may not save over the stored split (see TLoaded::locked).
bool IsLocked(const dalvo::TDalvoDB& db, uint64_t splitId);

// Stores a copy of the split: the tax goes back into each part's amount,
// an undo step of kind add (new split) or edit opens, and the engine stores
// the head and replaces the parts. All or nothing: when the engine refuses,
// whatever the step holds is taken back and the step removed, so the Undo
// menu offers nothing of it. False when refused.
bool Save(TSession& session, const dalvo::TSplit& split);

}  // namespace SplitStore
