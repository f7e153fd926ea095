#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "db/entries/entry_store.h"

namespace dalvo {

class TDalvoDB;

// The store through which a query lets many entry copies load their texts.
// It passes everything to the database, whose link index answers each
// entry's tags without a walk over the link table; it stays as the one
// place where bulk loading may be made cheaper.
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

 private:
  TDalvoDB& db_;
};

}  // namespace dalvo
