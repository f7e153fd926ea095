/*
 * Loads every category entry once, keeps the entries sorted by id with an id-to-position index,
 * and works out for each one the parent it is shown below. Load takes that parent from the stored
 * link, or from RootThroughHidden when the link names no loaded item. BreakCycles and LimitDepth
 * then repair the links in that order, since depth counting walks chains that must end. Only then
 * are positions grouped by shown parent into children_, which Children, ShownParent and Find read
 * until the next Load.
 */
#include "ui/directories/directory_items.h"

#include <algorithm>
#include <unordered_set>

#include "db/model/dalvo_db.h"
#include "db/model/orders.h"

namespace {

// Items whose chain of parents reaches no directory are shown here.
constexpr uint64_t kUnknownDirectory = dalvo::TCategory::kRootIncomeAndExpense;

// The parents whose items a request for parentId lists.
std::vector<uint64_t> WantedParents(uint64_t parentId) {
  // Root 4 stands for both kinds, so it lists the items of roots 2, 3 and 4; an income or expense
  // root also lists the items filed under both kinds; any other id lists only its own.
  switch (parentId) {
    case dalvo::TCategory::kRootIncomeAndExpense:
      return {dalvo::TCategory::kRootIncome, dalvo::TCategory::kRootExpense,
              dalvo::TCategory::kRootIncomeAndExpense};
    case dalvo::TCategory::kRootIncome:
    case dalvo::TCategory::kRootExpense:
      return {parentId, dalvo::TCategory::kRootIncomeAndExpense};
    default:
      return {parentId};
  }
}

}  // namespace

void TDirectoryItems::Load(dalvo::TDalvoDB& db) {
  items_.clear();
  index_.clear();
  children_.clear();
  dalvo::TEntryList found;
  db.GetEntriesOfType(dalvo::TCategory::kTypeCode, dalvo::TCategory::kTableIndex, found);
  items_.reserve(found.size());
  for (const dalvo::TBaseEntry* entry : found) {
    const auto* item = dynamic_cast<const dalvo::TCategory*>(entry);
    // Entries that are not categories are skipped.
    if (!item) continue;
    items_.emplace_back(*item).LoadTexts(db);
  }
  // The store lists them by ascending id already; the order is relied on.
  std::sort(items_.begin(), items_.end(), [](const dalvo::TCategory& a, const dalvo::TCategory& b) {
    return a.header.id < b.header.id;
  });
  for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].header.id, i);

  shownParent_.assign(items_.size(), 0);
  for (size_t i = 0; i < items_.size(); ++i) {
    const dalvo::TCategory& item = items_[i];
    const uint64_t parent = item.parentId;
    // A link is kept when it names a root or another loaded item; a self-link or a parent not
    // among the loaded items goes through RootThroughHidden.
    if (IsRoot(parent) || (parent != item.header.id && index_.count(parent) != 0)) {
      shownParent_[i] = parent;
    } else {
      shownParent_[i] = RootThroughHidden(db, item);
    }
  }
  BreakCycles();
  LimitDepth();
  for (size_t i = 0; i < items_.size(); ++i) children_[shownParent_[i]].push_back(i);
}

// Follows the stored parents through the database's own lookup until a root turns up; a repeated
// id, a missing or non-category entry, or kMaxParentSteps steps all end the walk with root 4.
uint64_t TDirectoryItems::RootThroughHidden(const dalvo::TDalvoDB& db,
                                            const dalvo::TCategory& item) const {
  std::unordered_set<uint64_t> seen{item.header.id};
  uint64_t parent = item.parentId;
  for (int step = 0; step < dalvo::TDalvoDB::kMaxParentSteps; ++step) {
    if (IsRoot(parent)) return parent;
    if (!seen.insert(parent).second) break;
    const dalvo::TBaseEntry* entry = db.FindEntry(parent, dalvo::TCategory::kTableIndex);
    const auto* above = entry && entry->header.typeCode == dalvo::TCategory::kTypeCode
                            ? dynamic_cast<const dalvo::TCategory*>(entry)
                            : nullptr;
    if (!above) break;
    parent = above->parentId;
  }
  return kUnknownDirectory;
}

void TDirectoryItems::BreakCycles() {
  // Colours of a depth-first walk up the item links: 0 unseen, 1 on the walk
  // under way, 2 done. A walk that meets its own path has found a cycle and
  // cuts it where it met it.
  std::vector<uint8_t> colour(items_.size(), 0);
  std::vector<size_t> path;
  // Example: items A and B naming each other. The walk from A marks A, then B, then finds A
  // already on its path, so A is rehung at root 4 and B stays below A.
  for (size_t start = 0; start < items_.size(); ++start) {
    path.clear();
    size_t at = start;
    while (colour[at] == 0) {
      colour[at] = 1;
      path.push_back(at);
      auto up = index_.find(shownParent_[at]);
      if (up == index_.end()) break;
      if (colour[up->second] == 1) {
        shownParent_[up->second] = kUnknownDirectory;
        break;
      }
      at = up->second;
    }
    // Marking the whole path done makes later walks stop when they reach any item on it.
    for (size_t done : path) colour[done] = 2;
  }
}

void TDirectoryItems::LimitDepth() {
  // Depth and directory of each item, worked out from the top down along
  // each item's chain (the links hold no cycle any more).
  std::vector<int> depth(items_.size(), 0);
  std::vector<uint64_t> root(items_.size(), 0);
  std::vector<size_t> path;
  for (size_t start = 0; start < items_.size(); ++start) {
    // Depth 0 means not yet worked out; every item worked out gets a depth of at least 1.
    if (depth[start] != 0) continue;
    path.clear();
    size_t at = start;
    int above = 0;
    uint64_t directory = 0;
    for (;;) {
      path.push_back(at);
      auto up = index_.find(shownParent_[at]);
      // The chain ends at a parent that is not a loaded item, which after Load and BreakCycles is
      // a root id.
      if (up == index_.end()) {
        directory = shownParent_[at];
        break;
      }
      // An item already worked out gives its depth and directory, so each chain is walked only
      // once.
      if (depth[up->second] != 0) {
        above = depth[up->second];
        directory = root[up->second];
        break;
      }
      at = up->second;
    }
    // Assigns depths from the top of the path down. Example: a chain of 258 items under root 5:
    // the first 256 keep their links, the 257th is rehung at root 5 with depth 1, and the 258th
    // then gets depth 2.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      int d = above + 1;
      if (d > kMaxDirectoryDepth) {
        shownParent_[*it] = directory;
        d = 1;
      }
      depth[*it] = d;
      root[*it] = directory;
      above = d;
    }
  }
}

std::vector<const dalvo::TCategory*> TDirectoryItems::Children(uint64_t parentId) const {
  std::vector<size_t> positions;
  const std::vector<uint64_t> parents =
      IsRoot(parentId) ? WantedParents(parentId) : std::vector<uint64_t>{parentId};
  for (uint64_t parent : parents) {
    auto found = children_.find(parent);
    if (found != children_.end()) {
      positions.insert(positions.end(), found->second.begin(), found->second.end());
    }
  }
  // Merged lists are re-sorted by position, which is ascending id, so the order does not depend on
  // which root's list came first; a single list is already ascending.
  if (parents.size() > 1) std::sort(positions.begin(), positions.end());
  std::vector<const dalvo::TCategory*> children;
  children.reserve(positions.size());
  for (size_t position : positions) children.push_back(&items_[position]);
  // Stable, so items CategoryOrder ranks equal stay in ascending id.
  std::stable_sort(children.begin(), children.end(),
                   [](const dalvo::TCategory* a, const dalvo::TCategory* b) {
                     return dalvo::CategoryOrder()(*a, *b);
                   });
  return children;
}

uint64_t TDirectoryItems::ShownParent(uint64_t itemId) const {
  auto found = index_.find(itemId);
  // An unknown id gives 0, which is neither a root nor an item.
  return found == index_.end() ? 0 : shownParent_[found->second];
}

const dalvo::TCategory* TDirectoryItems::Find(uint64_t itemId) const {
  auto found = index_.find(itemId);
  return found == index_.end() ? nullptr : &items_[found->second];
}
