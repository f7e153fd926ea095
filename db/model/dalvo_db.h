#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "db/core/core_db.h"
#include "db/entries/entries.h"
#include "db/model/account_sums.h"
#include "db/model/day_moves.h"
#include "db/model/entry_lists.h"
#include "db/model/exchange_rate_table.h"
#include "db/model/queries.h"
#include "db/model/range_rows.h"
#include "db/model/transaction_history.h"
#include "db/model/transaction_summary.h"

namespace dalvo {

// The database model on the core store: the exchange-rate table, the working
// values of the logged-in user, lookups by id, typed lists of entry copies,
// ordered lists, the per-user tree order, and deletions that repair what
// names the deleted account or directory item.
//
// Its operations are split by concern over several source files; queries and
// the scheduler add theirs in files of their own. Operations that change
// several entries open no undo step of their own unless stated: their caller
// opens one, so one undo takes the whole operation back.
class TDalvoDB : public TCoreDB {
 public:
  // An empty model: no rates, working values 0 and a period of today.
  TDalvoDB();
  ~TDalvoDB() override;

  // --- Entry factory and per-user tree order (sort_order.cpp) ---

  // A new, empty entry of the class of a type code; null for other codes.
  TEntryPtr CreateEntry(uint32_t typeCode) override;
  // The logged-in user's position and expanded flag of an account, account
  // group or directory item; both outputs stay as they are when the user has
  // stored none. Of several entries for one item the lowest id counts.
  void GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const override;
  // Stores the logged-in user's position and expanded flag of an item and
  // removes duplicates, each change in an undo step discarded at once, so
  // storing tree order never shows in the undo history.
  void SetSortOrder(uint64_t itemId, int32_t position, uint8_t expanded);
  bool GetSortOrderList(TSortOrders& list, bool loadTexts = false);

  // --- Exchange rates (exchange_rates.cpp) ---

  // Builds the rate table anew from the rate entries the current user sees.
  void RebuildExchangeRates();
  // The factor that turns an amount in `from` into `to`, by the newest rate
  // of the pair; 1 for the same currency or a pair without rates.
  double GetExchangeRate(uint64_t fromCurrencyId, uint64_t toCurrencyId) const;
  // The rate between the currencies of two accounts (a missing or hidden
  // account counts as currency 0).
  double GetAccountsExchangeRate(uint64_t fromAccountId, uint64_t toAccountId) const;
  // Stores a rate from currency a to b, dated today, as the pair's single
  // entry, and rebuilds the table. False, with nothing changed, for equal
  // currencies, a rate that is not a finite number above 0, and when the
  // store refuses the rate (a read-only entry of the pair).
  bool SetExchangeRate(uint64_t currencyA, uint64_t currencyB, double rate);
  // Copies of the rate entries the current user sees, ascending id.
  bool GetExRateList(TExRates& list);
  // Deletes a rate entry, leaving a deletion record.
  bool DeleteExRate(uint64_t exRateId);
  const TExRateTable& ExchangeRates() const { return exchangeRates; }

  // --- Lookups by id and database-wide texts (lookups.cpp) ---
  // An id of 0, an absent entry and one hidden from the current user all
  // count as missing: 0, an empty text or false.

  uint64_t GetAccountCurrency(uint64_t accountId) const;
  uint32_t GetAccountIcon(uint64_t accountId) const;
  uint32_t GetCategoryIcon(uint64_t categoryId) const;
  // The ids of the accounts the current user sees: the shown ones, or all.
  void GetAccountIds(std::set<uint64_t>& ids, bool all);
  // Whether a directory item is the ancestor or lies below it (an ancestor
  // may be a root id). A missing or hidden item on the way, or a chain longer
  // than kMaxParentSteps, gives false.
  bool IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const;
  // The item just below stopId on the category's way up (with stop 0: its
  // top-level item); 0 when the category is missing or is the stop itself.
  uint64_t GetCategoryBranch(uint64_t categoryId, uint64_t stopId) const;
  // Loads the texts of every stored copy in the list; planned occurrences
  // keep the texts they were given.
  void LoadListTexts(TTransactions& list);
  std::u16string TextOf(uint64_t textId) const;
  // The text of a database-wide text slot (0-2 custom field names, 4 the
  // administrator's password hint); empty for an unset or unknown slot.
  std::u16string GetCustomFieldName(size_t slot) const;
  // Renames a text slot; the change cannot be undone. An unknown slot is
  // ignored.
  void SetCustomFieldName(size_t slot, const std::u16string& text);

  // Walks up a parent chain give up after this many steps, so a cycle of
  // parent ids in damaged data cannot make them run forever.
  static constexpr int kMaxParentSteps = 10000;

  // --- Deleting with reference repair (reference_repair.cpp) ---

  // Deletes an account after repairing the transactions that name it: a
  // side naming it becomes 0, and a transaction left without any account is
  // deleted. False, with nothing changed, unless the id names an account the
  // current user sees and may delete.
  bool DeleteAccount(uint64_t accountId);
  // Deletes a directory item: its children move up to its parent, and the
  // classification ids naming it in transactions, schedules, loans, budgets,
  // events and scheduled events move to its parent item (or 0 at the top).
  // False, with nothing changed, unless the id names a directory item the
  // current user sees and may delete.
  bool DeleteCategory(uint64_t categoryId);

  // --- Typed lists of entry copies (entry_lists.cpp) ---
  // Each empties the list and appends a copy of every entry of its class the
  // current user sees, ascending id; texts and dependent data only when
  // asked for. Always true.

  bool GetTransactionList(TTransactions& list, bool loadTexts = false);
  bool GetScheduledTransactionList(TScheduledTransactions& list, bool loadTexts = false);
  bool GetLoanList(TLoans& list, bool loadTexts = false);
  bool GetBudgetList(TBudgets& list, bool loadTexts = false);
  bool GetEventList(TEvents& list, bool loadTexts = false);
  bool GetScheduledEventList(TScheduledEvents& list, bool loadTexts = false);
  bool GetAccountList(TAccountList& list, bool loadTexts = false);
  bool GetCategoryList(TCategories& list, bool loadTexts = false);
  bool GetCurrencyList(TCurrencyList& list, bool loadTexts = false);
  bool GetAccGroupList(TAccGroupList& list, bool loadTexts = false);

  // Whether the id is one of the list's ids or lies below one of them; false
  // for an empty list (callers test for emptiness first).
  bool IsCategoryInList(const TFiltersList& filter, uint64_t id) const;
  // Replaces the first of the four classification ids (category, family
  // member, payee, project) that equals oldId; false when none does.
  static bool ReplaceCategoryId(uint64_t oldId, uint64_t newId, TTaggedEntry& entry);

  // --- Ordered lists (ordered_lists.cpp) ---

  // Currencies with their texts, enabled first, then by name; only the
  // enabled ones unless all is set; a "<none>" placeholder when none is left.
  bool GetCurrencies(std::vector<TCurrency>& currencies, bool all);
  // Every account group with its texts, by the current user's position.
  bool GetAccountGroups(std::vector<TAccGroup>& groups);
  // The directory items directly under a parent, with their texts, by
  // position, then name. Root 4 also brings the items under 2 and 3; roots
  // 2 and 3 also bring those under 4.
  bool GetCategories(uint64_t parentId, TCategories& categories);

  // ===== Queries, balances, history, copies and the scheduler =====
  // Every query answers with value copies in containers of the caller. The
  // queries that show transactions, events or balances first enter the due
  // occurrences of the schedules, so they change the database.

  // --- Account list with balances (account_list.cpp) ---

  // The accounts the current user sees, by position, with their texts and
  // group marks: the hidden ones only with showHidden or when kept by id (0
  // keeps nothing). With balances: the balance and cleared balance up to
  // today and the planned income and expense after today up to limitDay, each
  // in the account's own currency, after entering the due occurrences.
  virtual bool GetAccounts(std::vector<TAccount>& accounts, bool showHidden, bool withBalances,
                           uint64_t keptAccountId1, uint64_t keptAccountId2, ADate limitDay);

  // --- Transactions (transaction_query.cpp, planned_transactions.cpp) ---

  // The transactions of a day range with the planned occurrences in it, by
  // day and id, each with its amount and the running balance of the selected
  // accounts converted into the query's currency.
  virtual bool GetTransactions(TTransactionQuery query);
  // The rows the transaction query would copy, read in place: each passing
  // stored transaction or planned occurrence in the query's order (day, then
  // id) with its converted amount, without texts (a stored one has no tags
  // loaded either) and without the running balance. What visit is handed
  // lives until the call returns. Visits of several ranges can share one
  // list of planned occurrences, entered once up to the last day of them all
  // (EnterDueTransactions); without it each visit enters its own.
  using TTransactionVisit = std::function<void(const TTransaction& t, double convertedAmount)>;
  void VisitTransactions(TTransactionQuery query, const TTransactionVisit& visit,
                         const TTransactions* entered = nullptr);
  // From this many rows on, a query's rows are copied by several threads,
  // which only read the store while the caller waits (tests set 1).
  void SetLeastRowsCopiedInThreads(size_t rows) { leastRowsInThreads_ = rows; }
  // The earlier of the first transaction's day and today.
  ADate GetFirstTransactionDay();
  // Appends one row per scheduled transaction, dated on its next occurrence
  // (day 0 when it has none within 10000 days).
  virtual bool GetPlannedTransactions(TPlannedTransactionQuery query);

  // --- Events (event_query.cpp) ---

  // The stored events of a day range, ascending id, then the planned
  // occurrences in it; not sorted by day.
  virtual bool GetEvents(TEventQuery query);
  // Appends one row per scheduled event, dated on its next occurrence.
  virtual bool GetPlannedEvents(TPlannedEventQuery query);

  // --- Budgets, loans, daily balances (budget_query.cpp, loan_query.cpp,
  // daily_balances.cpp) ---

  // The budgets asked for, ascending id, with their periods' planned and
  // actual amounts and remainders.
  bool GetBudgets(TBudgetQuery query);
  // The transactions booked into one period of a budget that GetBudgets
  // returned: of its history (else its forecast) at that position, in the
  // order of the transaction query, without texts, each with its converted
  // amount in the budget's currency, its progress share and its remainder.
  // False, with the list empty, for a position beyond the list.
  bool GetBudgetTransactions(const TBudget& budget, bool history, size_t index,
                             TTransactions& result);
  // The loans asked for, ascending id, with repayment amount, paid amount,
  // remainder and payments.
  bool GetLoans(TLoanQuery query);
  // Every day of a range with the balance of the accounts (empty: all) at its
  // end and its net movement, converted into a currency.
  void GetDayBalances(std::set<uint64_t> accountIds, uint64_t currency, ADate firstDay,
                      ADate lastDay, TDayBalances& result);

  // --- Split transactions (splits.cpp) ---

  // Fills the split's part list with its visible parts, ascending id, with
  // texts; false for a split without id.
  bool LoadSplits(TSplit& split);
  // Stores the head and its list of parts anew: every old part is deleted
  // and every listed part added under a new id with the head's date, status
  // and access settings. False, with nothing changed, when the head is not
  // stored or the current user may not change it or one of its old parts.
  virtual bool SaveSplit(TSplit& split);

  // --- Auto-fill history (transaction_history.cpp) ---

  // One suggestion per distinct description, newest first and at most
  // maxCount of them (0: no limit), and one per scheduled transaction, both
  // in TransactionHistoryOrder. Which accounts are 0 selects the kind of
  // entry taken (none: all, source: expenses, target: incomes, both:
  // transfers); categoryFilterId limits the history to a category's branch.
  void GetTransactionHistory(TTransactionHistoryList& history, TTransactionHistoryList& templates,
                             uint32_t maxCount, uint64_t categoryFilterId, uint64_t sourceAccountId,
                             uint64_t targetAccountId);

  // --- Adding copies (entry_copies.cpp) ---
  // Each stores a copy of the entry under a new id and returns that id. The
  // copy gets texts of its own: a text the entry names by id but does not
  // carry is copied from the pool into a new text.

  virtual uint64_t AddTransactionCopy(const TTransaction& transaction);
  virtual uint64_t AddScheduledTransactionCopy(const TScheduledTransaction& schedule);
  virtual uint64_t AddEventCopy(const TEvent& event);
  virtual uint64_t AddScheduledEventCopy(const TScheduledEvent& schedule);

  // --- Recurrence scheduler (db/scheduler/) ---

  // Collect mode: files the rule's days up to limitDay as due (up to today)
  // or upcoming, moves the rule's start past the due ones, returns day 0.
  // First-only mode: the rule's first day, or day 0; changes nothing.
  ADate GetOccurrences(TScheduleRule& rule, ADate limitDay, TDays& due, TDays& upcoming,
                       bool firstOnly) const;
  // Enters every due occurrence up to limitDay once, moves the schedules past
  // them (no undo), and appends planned copies of the occurrences after today
  // up to limitDay.
  void EnterDueTransactions(ADate limitDay, TTransactions& planned);
  void EnterDueEvents(ADate limitDay, TEvents& planned);
  // Enters a schedule's next occurrence now, dated today, in an undo step of
  // its own, and moves the schedule past it. The new entry's id, or 0 when
  // nothing was added (no such visible schedule, a read-only one, or a
  // scheduled transaction whose accounts are all gone).
  uint64_t ApplyNowTransaction(uint64_t scheduleId);
  uint64_t ApplyNowEvent(uint64_t scheduleId);
  // The id an occurrence of a schedule is entered under, the same in every
  // copy of the database.
  static uint64_t OccurrenceId(ADate day, uint64_t scheduleId, uint8_t kind);

  // --- Working values of the logged-in user ---
  // They mirror the header fields of the same names: copied from the header
  // at login and written back at every save.

  uint64_t defaultCurrencyId = 0;
  uint64_t accountsPanelItemId = 0;  // account or group last focused
  ADate periodFirstDay;              // the period all pages share
  ADate periodLastDay;

  // The compact copy of the stored transactions that balance walks use,
  // brought up to date with the transaction table first.
  const TTransactionSummary& TransactionSummary() { return transactionSummary_.Of(*this); }

 protected:
  // A step taken back or replayed may have changed rate entries.
  void AfterHistoryMove(uint32_t kind, bool fromOtherCopy) override {
    (void)kind;
    (void)fromOtherCopy;
    RebuildExchangeRates();
  }
  // The summary is built as a file is read.
  void TransactionLoadBegins(size_t expected) override {
    transactionSummary_.BeginLoad(*this, expected);
  }
  void TransactionLoaded(const TBaseEntry& entry) override { transactionSummary_.AddLoaded(entry); }
  void TransactionLoadEnds() override { transactionSummary_.FinishLoad(*this); }

  // Empties the list and appends a copy of every entry of T's type code in
  // T's table that the current user sees, ascending id.
  template <class T>
  bool CopyEntriesOfType(std::list<T>& list, bool loadTexts);
  // Lets a copy load its texts and dependent data.
  void LoadCopyTexts(TBaseEntry& copy) { copy.LoadTexts(*this); }
  // A budget also builds its periods, weeks starting on the database's day.
  void LoadCopyTexts(TBudget& copy) { copy.LoadTexts(*this, dbHeader.firstDayOfWeek); }

  // Deletes an account or directory item from the general table, leaving a
  // deletion record.
  bool DeleteGeneralEntry(uint64_t id);

 private:
  // The stored and planned transactions of a query's day range (and the
  // uncleared ones it keeps), not yet sorted, each with its converted
  // amount; the opening balance of the range is returned. Puts the query's
  // days in order and fills in its accounts when empty. planned receives the
  // planned occurrences that rows point to, unless entered holds them
  // already (up to at least the query's last day).
  double CollectRange(TTransactionQuery& query, TTransactions& planned,
                      std::vector<TRangeRow>& rows, const TTransactions* entered = nullptr);

  TExRateTable exchangeRates;
  TTransactionSummary transactionSummary_;
  TStoredDayMoves dayMoves_;  // GetDayBalances' last walk
  // The sums for today and a limit day, made again when anything stored
  // changed since they were made (entering due occurrences counts too).
  const TAccountSums& AccountSums(ADate today, ADate limitDay);
  TStoredAccountSums accountSums_;  // GetAccounts' last sums
  TRangeRows rangeRows_;
  size_t leastRowsInThreads_ = 4096;
};

template <class T>
bool TDalvoDB::CopyEntriesOfType(std::list<T>& list, bool loadTexts) {
  list.clear();
  TEntryList found;
  GetEntriesOfType(T::kTypeCode, T::kTableIndex, found);
  for (const TBaseEntry* entry : found) {
    const T* typed = dynamic_cast<const T*>(entry);
    if (!typed) continue;
    T& copy = list.emplace_back(*typed);
    if (loadTexts) LoadCopyTexts(copy);
  }
  return true;
}

}  // namespace dalvo
