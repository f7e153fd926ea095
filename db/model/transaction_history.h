#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "db/model/list_merge_sort.h"

namespace dalvo {

// One auto-fill suggestion of the transaction editors: a transaction (or, in
// the templates list, a scheduled transaction) by its description, with the
// category it was filed under.
struct TransactionHistory {
  uint64_t categoryId = 0;  // 0 without a (visible) category
  uint32_t categoryIcon = 0;
  uint32_t categoryPosition = 0;  // the current user's tree position
  std::u16string categoryName;
  uint64_t entryId = 0;
  std::u16string description;  // never empty

  bool operator==(const TransactionHistory&) const = default;
};

using TTransactionHistoryList = std::list<TransactionHistory>;

// Suggestions by description, one per description. std::u16string compares
// its code units as unsigned numbers, a proper prefix first, with no case
// folding: the key order the suggestions are gathered in.
using HistoryMap = std::map<std::u16string, TransactionHistory>;

// The order suggestions are offered in: within one category by description,
// otherwise by the category's position.
//
// Not a strict weak ordering: records of two categories at one position are
// equivalent to each other, while records within each category are not, so
// "equivalent" is not transitive. It may only be applied through
// SortTransactionHistory, whose outcome is defined for it.
struct TransactionHistoryOrder {
  bool operator()(const TransactionHistory& a, const TransactionHistory& b) const {
    if (a.categoryId == b.categoryId) return a.description < b.description;
    return a.categoryPosition < b.categoryPosition;
  }
};

// Sorts suggestions stably in TransactionHistoryOrder by relinking the list.
inline void SortTransactionHistory(TTransactionHistoryList& list) {
  StableListMergeSort(list, TransactionHistoryOrder{});
}

}  // namespace dalvo
