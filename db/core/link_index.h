#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "db/entries/base_entry.h"

namespace dalvo {

// The link entries of the store by the entry they belong to (their link id),
// ascending link entry id within one owner. The store keeps it in step with
// its table of link entries, so finding an entry's tags or tree order costs
// a lookup instead of a walk over every link.
class TLinkIndex {
 public:
  // An owner id and the id of one of its link entries.
  using TKey = std::pair<uint64_t, uint64_t>;

  void Add(const TBaseEntry& link) { keys_.emplace(link.GetLinkId(), link.header.id); }
  void Remove(const TBaseEntry& link) { keys_.erase({link.GetLinkId(), link.header.id}); }
  void Clear() { keys_.clear(); }

  // Calls visit(linkId) for every link entry of the owner, ascending id.
  template <class Visit>
  void ForEachOf(uint64_t ownerId, Visit visit) const {
    for (auto it = keys_.lower_bound({ownerId, 0}); it != keys_.end() && it->first == ownerId;
         ++it) {
      visit(it->second);
    }
  }

  size_t Size() const { return keys_.size(); }
  const std::set<TKey>& Keys() const { return keys_; }

 private:
  std::set<TKey> keys_;
};

}  // namespace dalvo
