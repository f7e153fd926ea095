#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/entries/adate.h"
#include "db/model/transaction_history.h"

namespace dalvo {

// As much of a transaction or scheduled transaction as the auto-fill history
// reads.
struct THistoryCandidate {
  uint64_t id = 0;
  ADate day;
  uint64_t sourceAccountId = 0;
  uint64_t targetAccountId = 0;
  uint64_t categoryId = 0;
  uint64_t descriptionTextId = 0;
};

// What building the history looks up while it runs: the model answers from
// its store, a worker thread can answer from a snapshot of its own.
class IHistoryLookup {
 public:
  virtual ~IHistoryLookup() = default;
  virtual std::u16string TextOf(uint64_t textId) const = 0;
  // Whether an item is the ancestor or lies below it.
  virtual bool IsCategoryWithin(uint64_t ancestorId, uint64_t categoryId) const = 0;
  // Fills the record's category id, icon, position and name from a visible
  // category; false, leaving them as they are, for any other id.
  virtual bool DescribeCategory(uint64_t categoryId, TransactionHistory& record) const = 0;
};

// What the editors ask of the history.
struct THistoryRequest {
  uint32_t maxCount = 0;          // most history records; 0 no limit
  uint64_t categoryFilterId = 0;  // 0 no filter; history only
  // Only whether each is 0 matters: neither takes every entry, the source
  // alone expenses, the target alone incomes, both transfers.
  uint64_t sourceAccountId = 0;
  uint64_t targetAccountId = 0;
};

// Builds the two auto-fill lists from the candidates it is given. It reads
// nothing else but the lookup, so it can run on a snapshot.
class TTransactionHistoryBuilder {
 public:
  TTransactionHistoryBuilder(const IHistoryLookup& lookup, THistoryRequest request)
      : lookup_(lookup), request_(request) {}

  // One record per distinct description, made from the newest transaction
  // that has it (by day, then id, with a maximum; by id without one).
  // Transactions come in ascending id.
  void BuildHistory(std::vector<THistoryCandidate> transactions,
                    TTransactionHistoryList& history) const;
  // One record per scheduled transaction of the kind asked for that has a
  // description. Schedules come in ascending id.
  void BuildTemplates(const std::vector<THistoryCandidate>& schedules,
                      TTransactionHistoryList& templates) const;

  // Whether an entry with these accounts is of the kind asked for.
  bool IsWantedKind(const THistoryCandidate& candidate) const;

 private:
  TransactionHistory MakeRecord(const THistoryCandidate& candidate,
                                std::u16string description) const;
  // Hands the gathered records out, ascending description, then sorted.
  static void Finish(HistoryMap& byDescription, TTransactionHistoryList& history);

  // With a maximum, this many of the newest transactions are taken one by
  // one from a heap before the rest is sorted.
  static constexpr size_t kHeapVisits = 4096;

  const IHistoryLookup& lookup_;
  THistoryRequest request_;
};

}  // namespace dalvo
