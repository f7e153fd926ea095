/*
 * Reads events and scheduled events into working copies and stores changed copies back. Load
 * checks the table, the type code and the class before copying and loading texts. Replace checks
 * the stored entry again, opens the undo step once, then counts each accepted update.
 */
#include "ui/events/event_store.h"

#include "db/entries/event.h"
#include "db/model/dalvo_db.h"

namespace {

template <class T>
std::unique_ptr<T> Load(dalvo::TDalvoDB& db, uint64_t id) {
  const dalvo::TBaseEntry* stored = db.GetEntry(id, T::kTableIndex);
  if (!stored || stored->header.typeCode != T::kTypeCode) return nullptr;
  const auto* typed = dynamic_cast<const T*>(stored);
  if (!typed) return nullptr;
  auto copy = std::make_unique<T>(*typed);
  copy->LoadTexts(db);
  return copy;
}

}  // namespace

std::unique_ptr<dalvo::TEvent> LoadEvent(dalvo::TDalvoDB& db, uint64_t id) {
  return Load<dalvo::TEvent>(db, id);
}

std::unique_ptr<dalvo::TScheduledEvent> LoadScheduledEvent(dalvo::TDalvoDB& db, uint64_t id) {
  return Load<dalvo::TScheduledEvent>(db, id);
}

bool TEventStore::Replace(std::unique_ptr<dalvo::TBaseEntry> entry) {
  if (!entry) return false;
  const dalvo::TBaseEntry* stored = db_.GetEntry(entry->header.id, entry->GetTableIndex());
  if (!stored || stored->header.typeCode != entry->header.typeCode ||
      db_.IsReadOnlyForCurrentUser(*stored)) {
    return false;
  }
  // This comes after every refusal above, so a batch whose copies are all refused opens no undo
  // step. Once opened_ is set, later replacements go into that same step.
  if (!opened_) {
    db_.NewUndoStep(kind_);
    opened_ = true;
  }
  if (!db_.UpdateEntry(std::move(entry))) return false;
  ++stored_;
  return true;
}
