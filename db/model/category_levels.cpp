#include "db/model/category_levels.h"

#include <algorithm>

#include "db/model/dalvo_db.h"
#include "db/model/orders.h"

namespace dalvo {

namespace {

// The parents whose items belong to the list asked for under `asked`: the
// income and expense roots share the items of the root for both.
std::vector<uint64_t> WantedParents(uint64_t asked) {
  switch (asked) {
    case TCategory::kRootIncomeAndExpense:
      return {TCategory::kRootIncome, TCategory::kRootExpense, TCategory::kRootIncomeAndExpense};
    case TCategory::kRootIncome:
    case TCategory::kRootExpense:
      return {asked, TCategory::kRootIncomeAndExpense};
    default:
      return {asked};
  }
}

}  // namespace

TCategoryLevels::TCategoryLevels(TDalvoDB& db) : db_(db) {
  TEntryList found;
  db.GetEntriesOfType(TCategory::kTypeCode, TCategory::kTableIndex, found);
  for (const TBaseEntry* entry : found) {
    if (const auto* item = dynamic_cast<const TCategory*>(entry)) {
      byParent_[item->parentId].push_back(item);
    }
  }
}

void TCategoryLevels::Under(uint64_t parentId, TCategories& categories) const {
  categories.clear();
  std::vector<const TCategory*> items;
  for (uint64_t parent : WantedParents(parentId)) {
    const auto level = byParent_.find(parent);
    if (level != byParent_.end())
      items.insert(items.end(), level->second.begin(), level->second.end());
  }
  // In the order of the store, as the sort below keeps ties.
  std::sort(items.begin(), items.end(),
            [](const TCategory* a, const TCategory* b) { return a->header.id < b->header.id; });
  for (const TCategory* item : items) categories.emplace_back(*item).LoadTexts(db_);
  SortCategories(categories);
}

}  // namespace dalvo
