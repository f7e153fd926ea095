#include "db/model/bulk_text_loader.h"

#include "db/model/dalvo_db.h"

namespace dalvo {

TBulkTextLoader::TBulkTextLoader(TDalvoDB& db, size_t entryCount)
    : db_(db), useIndex_(entryCount >= kIndexThreshold) {}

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
  if (!useIndex_) return db_.GetLinkedEntries(ownerId, typeCode, list);
  if (ownerId == 0) return false;
  if (!indexBuilt_) BuildIndex();
  auto it = linksByOwner_.find(ownerId);
  if (it == linksByOwner_.end()) return true;
  for (TBaseEntry* link : it->second) {
    if (link->header.typeCode == typeCode) list.push_back(link);
  }
  return true;
}

bool TBulkTextLoader::StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode,
                                         TOwnedEntryList& list) {
  indexBuilt_ = false;
  linksByOwner_.clear();
  return db_.StoreLinkedEntries(ownerId, typeCode, list);
}

bool TBulkTextLoader::EntryExists(uint64_t id, uint8_t tableIndex) const {
  return db_.EntryExists(id, tableIndex);
}

void TBulkTextLoader::GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const {
  db_.GetSortOrder(itemId, position, expanded);
}

int TBulkTextLoader::FirstDayOfWeek() const { return db_.FirstDayOfWeek(); }

void TBulkTextLoader::BuildIndex() const {
  linksByOwner_.clear();
  for (const auto& [id, entry] : db_.EntryTable(kTableLinks)) {
    linksByOwner_[entry->GetLinkId()].push_back(entry.get());
  }
  indexBuilt_ = true;
}

}  // namespace dalvo
