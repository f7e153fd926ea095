#pragma once

// Reading a stored event or scheduled event into a working copy, and
// storing changed copies in one undo step that opens only when something is
// actually stored.

#include <cstdint>
#include <memory>

#include "db/core/undo_step.h"

namespace dalvo {
class TBaseEntry;
class TDalvoDB;
class TEvent;
class TScheduledEvent;
}  // namespace dalvo

// A copy of the stored event (TEvent, not a scheduled one) or scheduled
// event of the id, with its texts and tags; null when it is gone, hidden
// from the logged-in user or of another class.
std::unique_ptr<dalvo::TEvent> LoadEvent(dalvo::TDalvoDB& db, uint64_t id);
std::unique_ptr<dalvo::TScheduledEvent> LoadScheduledEvent(dalvo::TDalvoDB& db, uint64_t id);

// Replaces stored entries by changed copies. The undo step of the kind given
// opens before the first replacement the store will take: a copy of an entry
// that is read-only for the logged-in user is dropped without opening it.
class TEventStore {
 public:
  TEventStore(dalvo::TDalvoDB& db, dalvo::TUndoKind kind) : db_(db), kind_(kind) {}

  // True when the store took the copy.
  bool Replace(std::unique_ptr<dalvo::TBaseEntry> entry);
  // The number of entries replaced.
  int Stored() const { return stored_; }
  bool Opened() const { return opened_; }

 private:
  dalvo::TDalvoDB& db_;
  dalvo::TUndoKind kind_;
  bool opened_ = false;
  int stored_ = 0;
};
