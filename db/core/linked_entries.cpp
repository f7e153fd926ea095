// Link entries (tags, tree order, budget filters) by the entry they belong to,
// found through the link index rather than by walking the link table.
#include <vector>

#include "db/core/core_db.h"

namespace dalvo {

namespace {

bool IsLinkOf(const TBaseEntry& entry, uint64_t ownerId, uint32_t typeCode) {
  return entry.header.typeCode == typeCode && entry.GetLinkId() == ownerId;
}

}  // namespace

bool TCoreDB::GetLinkedEntries(uint64_t ownerId, uint32_t typeCode, TEntryList& list) const {
  if (ownerId == 0) return false;
  linkIndex_.ForEachOf(ownerId, [&](TBaseEntry& link) {
    if (IsLinkOf(link, ownerId, typeCode)) list.push_back(&link);
  });
  return true;
}

bool TCoreDB::StoreLinkedEntries(uint64_t ownerId, uint32_t typeCode, TOwnedEntryList& list) {
  for (TEntryPtr& link : list) {
    if (link) link->header.id = 0;
  }
  // The k-th stored link hands its id to the k-th link of the list; stored
  // links beyond the list are deleted.
  std::vector<uint64_t> stored;
  TEntryList found;
  GetLinkedEntries(ownerId, typeCode, found);
  for (const TBaseEntry* link : found) stored.push_back(link->header.id);
  std::vector<uint64_t> surplus;
  auto cursor = list.begin();
  for (uint64_t id : stored) {
    while (cursor != list.end() && !*cursor) ++cursor;
    if (cursor != list.end()) {
      (*cursor)->header.id = id;
      ++cursor;
    } else {
      surplus.push_back(id);
    }
  }
  for (uint64_t id : surplus) DeleteEntry(kTableLinks, id, true);
  for (TEntryPtr& link : list) {
    if (!link) continue;
    if (link->header.id != 0) {
      UpdateEntry(std::move(link));
    } else {
      uint64_t id = NewId();
      AddEntry(std::move(link), id);
    }
  }
  list.clear();
  return true;
}

}  // namespace dalvo
