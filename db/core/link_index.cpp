/*
 * Keeps, per owner id, a vector of link entry pointers sorted by entry id, plus a count of all
 * pointers held. Binary search finds each entry's place, so adding an already listed id replaces
 * its pointer, and an owner's vector is removed once it empties.
 */
#include "db/core/link_index.h"

#include <algorithm>

namespace dalvo {

namespace {

// Comparator for std::lower_bound: orders list pointers by entry id against a bare id.
bool LowerId(const TBaseEntry* link, uint64_t id) { return link->header.id < id; }

}  // namespace

void TLinkIndex::Add(TBaseEntry& link) {
  // A link of owner 0 belongs to no entry, and nobody looks such links up.
  if (link.GetLinkId() == 0) return;
  auto& links = *owners_.TryEmplace(link.GetLinkId(), {}).first;
  auto place = std::lower_bound(links.begin(), links.end(), link.header.id, LowerId);
  // Same id already listed: the new pointer takes its place and size_ stays as it was.
  if (place != links.end() && (*place)->header.id == link.header.id) {
    *place = &link;
    return;
  }
  links.insert(place, &link);
  ++size_;
}

void TLinkIndex::Remove(const TBaseEntry& link) {
  auto* found = owners_.Find(link.GetLinkId());
  if (!found) return;
  auto& links = *found;
  auto place = std::lower_bound(links.begin(), links.end(), link.header.id, LowerId);
  if (place == links.end() || (*place)->header.id != link.header.id) return;
  links.erase(place);
  --size_;
  // Dropping the emptied list keeps every owner slot non-empty.
  if (links.empty()) owners_.Erase(link.GetLinkId());
}

void TLinkIndex::Clear() {
  owners_.Clear();
  size_ = 0;
}

std::set<TLinkIndex::TKey> TLinkIndex::Keys() const {
  std::set<TKey> keys;
  for (const auto& [ownerId, links] : owners_) {
    for (const TBaseEntry* link : links) keys.emplace(ownerId, link->header.id);
  }
  return keys;
}

}  // namespace dalvo
