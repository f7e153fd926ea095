/*
 * Applies the display orders from orders.h. Vectors go through std::sort, which is unstable, so
 * equal keys (same enabled flag and name, or same position) end in no defined order. Lists go
 * through their own sort member.
 */
#include "db/model/orders.h"

#include <algorithm>

namespace dalvo {

void SortCurrencies(std::vector<TCurrency>& currencies) {
  std::sort(currencies.begin(), currencies.end(), CurrencyOrder{});
}

void SortAccounts(std::vector<TAccount>& accounts) {
  std::sort(accounts.begin(), accounts.end(), AccountOrder{});
}

void SortAccGroups(std::vector<TAccGroup>& groups) {
  std::sort(groups.begin(), groups.end(), AccGroupOrder{});
}

void SortCategories(TCategories& categories) { categories.sort(CategoryOrder{}); }

void SortTransactions(TTransactions& transactions) { transactions.sort(TransactionOrder{}); }

}  // namespace dalvo
