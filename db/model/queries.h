#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "db/entries/entries.h"
#include "db/model/entry_lists.h"

namespace dalvo {

// The records the pages hand to the model's queries. Each query takes its
// record by value and works on its own copy, so the caller's record never
// changes; only `result` points into the caller's memory. A null `result`
// makes a query answer true without doing anything.

// Days on which a recurrence rule falls, ascending.
using TDays = std::vector<ADate>;

// What the transaction query lists.
struct TTransactionQuery {
  TTransactions* result = nullptr;  // emptied, then filled
  // When set, also emptied, then filled with the rows of result in their
  // order: a caller that reads them by position (or in threads) need not
  // walk the list, whose nodes lie all over the heap.
  std::vector<const TTransaction*>* order = nullptr;
  uint64_t currency = 0;  // amounts and balances are converted into it
  ADate firstDay;         // both days included; swapped when reversed
  ADate lastDay;
  std::set<uint64_t> accounts;  // empty: every account the current user sees
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;  // one matching tag is enough
  bool filterFavourite = false;
  uint8_t favourite = 0;
  bool filterStatus = false;
  uint8_t status = 0;
  // Also lists the uncleared transactions up to today that lie before
  // firstDay.
  bool keepUncleared = false;
  // No texts; tags only when `tags` filters.
  bool withoutTexts = false;
  bool loansOnly = false;
  bool operator==(const TTransactionQuery&) const = default;
};

// What the scheduler page lists: one row per scheduled transaction.
struct TPlannedTransactionQuery {
  TTransactions* result = nullptr;  // appended to
  uint64_t currency = 0;
  std::set<uint64_t> accounts;
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterFavourite = false;
  uint8_t favourite = 0;
  bool filterStatus = false;
  uint8_t status = 0;
  // Keeps only the schedules that still have an occurrence within 10000 days
  // (active) or only those that have none.
  bool filterActivity = false;
  bool active = false;
};

// What the events lists and the calendar show for a range of days.
struct TEventQuery {
  TEvents* result = nullptr;  // emptied, then filled
  ADate firstDay;
  ADate lastDay;
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterPriority = false;  // applies to tasks only
  uint8_t priority = 0;
  bool filterStatus = false;  // applies to tasks only
  uint8_t status = 0;
  // Also lists the tasks in progress dated before firstDay and not after
  // today.
  bool withOverdueTasks = false;
  bool withoutTexts = false;
};

// What the scheduler page lists of scheduled events.
struct TPlannedEventQuery {
  TEvents* result = nullptr;  // appended to
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterPriority = false;
  uint8_t priority = 0;
  bool filterStatus = false;
  uint8_t status = 0;
  bool filterActivity = false;
  bool active = false;
};

// What the budget page lists.
struct TBudgetQuery {
  TBudgets* result = nullptr;  // emptied, then filled
  int32_t interval = 0;        // 0 every period kind, else only that kind
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterProgress = false;
  bool completed = false;
  bool filterBudgetKind = false;
  bool expenseBudgets = false;
  uint64_t budgetId = 0;  // 0 every budget
};

// What the loans view, the loan menu and the Today page list.
struct TLoanQuery {
  TLoans* result = nullptr;  // emptied, then filled
  TFiltersList categories;
  TFiltersList familyMembers;
  TFiltersList payees;
  TFiltersList projects;
  TFiltersList tags;
  bool filterProgress = false;  // the loan named by loanId always passes
  bool completed = false;
  uint64_t loanId = 0;  // 0 every loan
};

// The balance of a set of accounts at the end of one day and the day's net
// movement, in one currency.
struct TDayBalanceData {
  double balance = 0.0;
  double cashFlow = 0.0;
  uint8_t hasTransactions = 0;
  bool operator==(const TDayBalanceData&) const = default;
};

// Day number to that day's balance, ascending.
using TDayBalances = std::map<int, TDayBalanceData>;

}  // namespace dalvo
