#pragma once

#include <string>
#include <vector>

#include "db/entries/entries.h"
#include "db/model/entry_lists.h"

namespace dalvo {

// The display orders of the model's lists. Each is a stateless strict weak
// ordering that reads its keys in place. Positions compare as unsigned 32-bit
// numbers, days as signed ones, ids as unsigned 64-bit ones, and names by
// UTF-16 code units (no case folding, no locale; a prefix comes first).

// a's name goes before b's by code units.
inline bool NameLess(const std::u16string& a, const std::u16string& b) { return a.compare(b) < 0; }

// A tree item's position as the orders read it.
inline uint32_t SortPosition(const TTreeItemEntry& item) {
  return static_cast<uint32_t>(item.position);
}

// Enabled currencies first, then by name.
struct CurrencyOrder {
  bool operator()(const TCurrency& a, const TCurrency& b) const {
    if (a.enabled != b.enabled) return a.enabled > b.enabled;
    return NameLess(a.name, b.name);
  }
};

// By the current user's position only.
struct AccountOrder {
  bool operator()(const TAccount& a, const TAccount& b) const {
    return SortPosition(a) < SortPosition(b);
  }
};

// By the current user's position only.
struct AccGroupOrder {
  bool operator()(const TAccGroup& a, const TAccGroup& b) const {
    return SortPosition(a) < SortPosition(b);
  }
};

// By position, then name.
struct CategoryOrder {
  bool operator()(const TCategory& a, const TCategory& b) const {
    if (SortPosition(a) != SortPosition(b)) return SortPosition(a) < SortPosition(b);
    return NameLess(a.name, b.name);
  }
};

// By day, then id.
struct TransactionOrder {
  bool operator()(const TTransaction& a, const TTransaction& b) const {
    if (a.date != b.date) return a.date < b.date;
    return a.header.id < b.header.id;
  }
};

// Arrays are sorted unstably (equal elements end in no defined order); lists
// by a stable merge sort that relinks nodes and keeps equal elements in their
// incoming order.
void SortCurrencies(std::vector<TCurrency>& currencies);
void SortAccounts(std::vector<TAccount>& accounts);
void SortAccGroups(std::vector<TAccGroup>& groups);
void SortCategories(TCategories& categories);
void SortTransactions(TTransactions& transactions);

}  // namespace dalvo
