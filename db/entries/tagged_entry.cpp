/*
 * Keeps an entry's tag list in step with the TTag link entries in the store. It also encodes the
 * four classification ids as consecutive little-endian 64-bit fields.
 */
#include "db/entries/tagged_entry.h"

#include <algorithm>
#include <unordered_set>

#include "db/entries/header.h"
#include "db/entries/link_entries.h"

namespace dalvo {

bool TTaggedEntry::AddTag(uint64_t tagId) {
  if (std::find(tagIds.begin(), tagIds.end(), tagId) != tagIds.end()) return false;
  tagIds.push_back(tagId);
  return true;
}

void TTaggedEntry::StoreTags(uint64_t ownerId, IEntryStore& db) {
  std::unordered_set<uint64_t> seen;
  TOwnedEntryList links;
  for (uint64_t tagId : tagIds) {
    // A repeated tag id yields one link: the list 5, 7, 5 stores links for 5 and 7 only.
    if (!seen.insert(tagId).second) continue;
    auto tag = std::make_unique<TTag>();
    tag->taggedEntryId = ownerId;
    tag->tagId = tagId;
    links.push_back(std::move(tag));
  }
  db.StoreLinkedEntries(ownerId, kTypeTag, links);
}

void TTaggedEntry::LoadTags(uint64_t ownerId, IEntryStore& db) {
  tagIds.clear();
  TEntryList links;
  db.GetLinkedEntries(ownerId, kTypeTag, links);
  for (TBaseEntry* link : links) {
    uint64_t tagId = static_cast<TTag*>(link)->tagId;
    // A link whose tag entry no longer exists in the general table is left out of the list; the
    // link itself stays in the store.
    if (db.EntryExists(tagId, kTableGeneral)) tagIds.push_back(tagId);
  }
}

void TTaggedEntry::EncodeClassification(RecordImage& part) const {
  part.PutU64(0, categoryId);
  part.PutU64(8, familyMemberId);
  part.PutU64(16, payeeId);
  part.PutU64(24, projectId);
}

void TTaggedEntry::DecodeClassification(const RecordImage& part) {
  categoryId = part.U64(0);
  familyMemberId = part.U64(8);
  payeeId = part.U64(16);
  projectId = part.U64(24);
}

}  // namespace dalvo
