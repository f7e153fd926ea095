#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "db/entries/account.h"

namespace dalvo {
class TDalvoDB;
}

// Every directory item the logged-in user sees, read from the database in
// one pass with its texts and the user's tree order, and filed under the
// parent it is shown below. A directory tree asks it for the children of
// each row instead of asking the database once per row, so a directory of
// many thousand items fills in one pass.
//
// Damaged parent links never make a tree loop or lose an item: an item whose
// parent is gone, or lies on a cycle of parents, or more than
// kMaxDirectoryDepth levels down, is shown at the top of its directory. An
// item whose parent is hidden from the user goes to the top of the directory
// its hidden ancestors lead to; when no chain leads to a directory at all,
// to the top of the transaction categories (root 4), where the user can see,
// move or delete it.
class TDirectoryItems {
 public:
  // Items further down than this hang at the top of their directory.
  static constexpr int kMaxDirectoryDepth = 256;

  // Reads every item anew.
  void Load(dalvo::TDalvoDB& db);

  // The items shown directly below a parent id, in the order the database
  // lists them (the user's position, then the name): a root id 4 also gives
  // the items of roots 2 and 3; roots 2 and 3 also give those of root 4.
  std::vector<const dalvo::TCategory*> Children(uint64_t parentId) const;
  // The parent an item is shown below: its own parent, or a root id as
  // above. 0 for an unknown id.
  uint64_t ShownParent(uint64_t itemId) const;
  // The item of an id, or null.
  const dalvo::TCategory* Find(uint64_t itemId) const;
  size_t Count() const { return items_.size(); }

  // Whether an id is one of the fixed directory roots (2 to 11).
  static bool IsRoot(uint64_t id) { return id >= 2 && id <= 11; }

 private:
  uint64_t RootThroughHidden(const dalvo::TDalvoDB& db, const dalvo::TCategory& item) const;
  void BreakCycles();
  void LimitDepth();

  std::vector<dalvo::TCategory> items_;  // ascending id
  std::unordered_map<uint64_t, size_t> index_;
  std::vector<uint64_t> shownParent_;  // by position in items_
  // Positions in items_ by shown parent, ascending id.
  std::unordered_map<uint64_t, std::vector<size_t>> children_;
};
