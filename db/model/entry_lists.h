#pragma once

#include <cstdint>
#include <list>

#include "db/entries/entries.h"

namespace dalvo {

// Lists of value copies of stored entries. Each belongs to the caller that
// asked for it; changing, sorting or dropping a copy never touches the store.
using TTransactions = std::list<TTransaction>;
using TScheduledTransactions = std::list<TScheduledTransaction>;
using TEvents = std::list<TEvent>;
using TScheduledEvents = std::list<TScheduledEvent>;
using TLoans = std::list<TLoan>;
using TBudgets = std::list<TBudget>;
using TCategories = std::list<TCategory>;
using TAccountList = std::list<TAccount>;
using TAccGroupList = std::list<TAccGroup>;
using TCurrencyList = std::list<TCurrency>;
using TExRates = std::list<TExRate>;
using TSortOrders = std::list<TSortOrder>;

// Directory item ids a query filters by. Order and repeats make no
// difference; an empty list filters nothing; an id also matches every item
// below it in its directory tree.
using TFiltersList = std::list<uint64_t>;

}  // namespace dalvo
