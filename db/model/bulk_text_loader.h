#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "db/entries/entry_store.h"

namespace dalvo {

class TDalvoDB;

// The store through which a query lets many entry copies load their texts.
//
// An entry finds its tags (and other links) by asking the store for its link
// entries, which the store answers by walking the whole link table. For more
// than a handful of entries this loader answers from an index of the link
// table built once, so loading n entries walks the table once, not n times.
// Everything else goes to the database. Storing links through it drops the
// index, which is built again when next asked.
class TBulkTextLoader : public IEntryStore {
 public:
  // entryCount: how many entries are about to load their texts.
  TBulkTextLoader(TDalvoDB& db, size_t entryCount);

  uint64_t StoreText(uint64_t textId, const std::u16string& text) override;
  bool GetText(uint64_t textId, std::u16string& text) const override;
  bool ReleaseText(uint64_t textId, bool recordDeletion) override;
  bool GetLinkedEntries(uint64_t ownerId, uint32_t typeCode, TEntryList& list) const override;
  bool StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode, TOwnedEntryList& list) override;
  bool EntryExists(uint64_t id, uint8_t tableIndex) const override;
  void GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const override;
  int FirstDayOfWeek() const override;

  // Below this many entries the index would cost more than it saves.
  static constexpr size_t kIndexThreshold = 16;

 private:
  void BuildIndex() const;

  TDalvoDB& db_;
  bool useIndex_;
  mutable bool indexBuilt_ = false;
  // Link entries by the id of the entry they belong to, ascending id.
  mutable std::unordered_map<uint64_t, TEntryList> linksByOwner_;
};

}  // namespace dalvo
