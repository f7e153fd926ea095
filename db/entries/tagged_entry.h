#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/entry_store.h"
#include "db/entries/record_image.h"

namespace dalvo {

// The classification shared by transactions, events, budgets and loans: four
// directory item ids stored at the head of the record, and tags kept as TTag
// link entries in the store.
// Not polymorphic, so an entry carries one table pointer, not two: entries
// are owned and deleted through TBaseEntry.
class TTaggedEntry {
 public:
  static constexpr uint32_t kPartSize = 32;

  void ClearIds() { categoryId = familyMemberId = payeeId = projectId = 0; }
  // Appends the tag id unless the list already holds it.
  bool AddTag(uint64_t tagId);
  // Makes the owner's stored TTag links match the tag list (repeats give one).
  void StoreTags(uint64_t ownerId, IEntryStore& db);
  // Reloads the tag list from the owner's links, skipping tags that are gone.
  void LoadTags(uint64_t ownerId, IEntryStore& db);

  // The 32-byte stored part.
  void EncodeClassification(RecordImage& part) const;
  void DecodeClassification(const RecordImage& part);
  void CopyClassificationFrom(const TTaggedEntry& other) { *this = other; }

  uint64_t categoryId = 0;
  uint64_t familyMemberId = 0;
  uint64_t payeeId = 0;
  uint64_t projectId = 0;
  std::vector<uint64_t> tagIds;  // in memory only
};

}  // namespace dalvo
