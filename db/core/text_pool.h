#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/core/flat_id_map.h"
#include "db/entries/prefetch.h"

namespace dalvo {

// The characters of a pooled text: from the small-block pool, as a file
// holds a text for most of its transactions.
using TPooledString =
    std::basic_string<char16_t, std::char_traits<char16_t>, TPoolAllocator<char16_t>>;

// A text of the pool with its own change stamp.
struct TPoolText {
  uint64_t stamp = 0;
  TPooledString text;
  bool operator==(const TPoolText&) const = default;
};

// Every text of a database by id. Entries and text slots hold the ids, and
// every list of transactions looks several texts up for each row, so the pool
// is a flat hash table; what needs the texts in order asks for InIdOrder.
using TTextPool = TFlatIdMap<TPoolText>;

// The pool's texts by ascending id, the order of the record stream. Valid
// until the pool changes.
std::vector<const TTextPool::TSlot*> InIdOrder(const TTextPool& pool);

// Asks the processor to fetch the characters of a stored text, once the
// slot of its id is at hand (see TFlatIdMap::Prefetch).
inline void PrefetchCharacters(const TTextPool& pool, uint64_t id) {
  if (const TPoolText* pooled = pool.Find(id)) dalvo::Prefetch(pooled->text.data());
}

}  // namespace dalvo
