#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "db/core/flat_id_map.h"
#include "db/entries/base_entry.h"
#include "db/entries/prefetch.h"

namespace dalvo {

// The link entries of the store by the entry they belong to (their link id),
// ascending link entry id within one owner. The store keeps it in step with
// its table of link entries, so finding an entry's tags or tree order costs
// one flat hash lookup instead of a walk over every link. It points at the
// entries the table owns: every entry enters it once it is the table's and
// leaves it before the table lets it go.
class TLinkIndex {
 public:
  // An owner id and the id of one of its link entries.
  using TKey = std::pair<uint64_t, uint64_t>;

  void Add(TBaseEntry& link);
  void Remove(const TBaseEntry& link);
  void Clear();

  // Calls visit(link) for every link entry of the owner, ascending id.
  template <class Visit>
  void ForEachOf(uint64_t ownerId, Visit visit) const {
    if (const auto* links = owners_.Find(ownerId)) {
      for (TBaseEntry* link : *links) visit(*link);
    }
  }

  // Ask the processor to fetch what ForEachOf(ownerId) will read, in three
  // steps that each need what the one before fetched: the owner's slot, its
  // list of links, then the link entries.
  void Prefetch(uint64_t ownerId) const { owners_.Prefetch(ownerId); }
  void PrefetchList(uint64_t ownerId) const {
    if (const auto* links = owners_.Find(ownerId)) dalvo::Prefetch(links->data());
  }
  void PrefetchLinks(uint64_t ownerId) const {
    if (const auto* links = owners_.Find(ownerId)) {
      for (const TBaseEntry* link : *links) dalvo::Prefetch(link);
    }
  }

  size_t Size() const { return size_; }
  // Every (owner, link id) pair held, in order: for checks of the index.
  std::set<TKey> Keys() const;

 private:
  TFlatIdMap<std::vector<TBaseEntry*, TPoolAllocator<TBaseEntry*>>> owners_;
  size_t size_ = 0;
};

}  // namespace dalvo
