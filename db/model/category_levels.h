#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "db/model/entry_lists.h"

namespace dalvo {

class TDalvoDB;

// The directory items the current user sees, by parent, read from the store
// once. A walk down a whole directory tree (a menu of categories) asks for
// every level, and reading every item for each level would make it
// quadratic in the number of items.
class TCategoryLevels {
 public:
  explicit TCategoryLevels(TDalvoDB& db);

  // The items directly under a parent, as TDalvoDB::GetCategories lists
  // them: with their texts, by position, then name; root 4 also brings the
  // items under 2 and 3, roots 2 and 3 also those under 4.
  void Under(uint64_t parentId, TCategories& categories) const;

 private:
  TDalvoDB& db_;
  // The stored items by parent id, ascending id.
  std::map<uint64_t, std::vector<const TCategory*>> byParent_;
};

}  // namespace dalvo
