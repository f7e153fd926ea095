/*
 * Gives the entry copies of a query one store to load their texts through: each call goes straight
 * to the same operation of the database, and the result is returned unchanged.
 */
#include "db/model/bulk_text_loader.h"

#include "db/model/dalvo_db.h"

namespace dalvo {

// Only a reference is kept, so the database must outlive the loader.
TBulkTextLoader::TBulkTextLoader(TDalvoDB& db, size_t entryCount) : db_(db) { (void)entryCount; }

uint64_t TBulkTextLoader::StoreText(uint64_t textId, const std::u16string& text) {
  return db_.StoreText(textId, text);
}

bool TBulkTextLoader::GetText(uint64_t textId, std::u16string& text) const {
  return db_.GetText(textId, text);
}

bool TBulkTextLoader::ReleaseText(uint64_t textId, bool recordDeletion) {
  return db_.ReleaseText(textId, recordDeletion);
}

bool TBulkTextLoader::GetLinkedEntries(uint64_t ownerId, uint32_t typeCode,
                                       TEntryList& list) const {
  return db_.GetLinkedEntries(ownerId, typeCode, list);
}

bool TBulkTextLoader::StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode,
                                         TOwnedEntryList& list) {
  return db_.StoreLinkedEntries(ownerId, typeCode, list);
}

bool TBulkTextLoader::EntryExists(uint64_t id, uint8_t tableIndex) const {
  return db_.EntryExists(id, tableIndex);
}

// When the logged-in user has stored no order for the item, both outputs keep the values they had
// on entry, so the caller sets its defaults first.
void TBulkTextLoader::GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const {
  db_.GetSortOrder(itemId, position, expanded);
}

int TBulkTextLoader::FirstDayOfWeek() const { return db_.FirstDayOfWeek(); }

}  // namespace dalvo
