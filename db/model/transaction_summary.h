#pragma once

#include <cstdint>
#include <vector>

#include "db/core/core_db.h"
#include "db/entries/transaction.h"

namespace dalvo {

// What the balance walks need of one stored transaction, 32 bytes kept
// contiguous so that a walk over a million of them reads as little memory as
// it can. Accounts are slots into TTransactionSummary::AccountIds(); what
// only the rows a walk keeps need lies in arrays beside the rows.
struct TSummaryRow {
  double paid;
  double received;
  int32_t date;  // day number
  uint32_t sourceSlot;
  uint32_t targetSlot;
  uint8_t status;
  uint8_t hidden;
  uint8_t plannedCopy;
  uint8_t finite;  // 1 when both amounts are finite numbers
};

// A compact copy of the transactions of the store's transaction table in
// ascending id, the order in which the table itself is walked, so every sum
// taken from it adds in the same order as a walk over the table would.
// It is built on first use and again after any change to the table (the
// store's TransactionTableVersion tells), and holds pointers into the table
// that are valid only while that version stands.
class TTransactionSummary {
 public:
  // Tens of megabytes for a large file: kept on huge pages.
  using TRows = std::vector<TSummaryRow, THugePageAllocator<TSummaryRow>>;

  // The summary of the store's current transaction table.
  const TTransactionSummary& Of(const TCoreDB& db);

  const TRows& Rows() const { return rows_; }
  // The stored transaction of row i, and its id.
  const TTransaction* Entry(size_t i) const { return sources_[i].entry; }
  uint64_t Id(size_t i) const { return sources_[i].id; }
  // The account ids the slots stand for, ascending; slot 0 is id 0.
  const std::vector<uint64_t>& AccountIds() const { return accountIds_; }
  // Whether the current user of db may see the transaction of row i.
  bool Visible(const TCoreDB& db, size_t i) const {
    const uint64_t user = db.CurrentUserId();
    return user == 0 || rows_[i].hidden == 0 || sources_[i].ownerId == user;
  }

 private:
  void Build(const TCoreDB& db);
  uint32_t SlotOf(uint64_t accountId) const;

  bool built_ = false;
  uint64_t version_ = 0;
  // Where a row came from: read only for the rows a walk keeps, so kept
  // apart from the rows, and together, so a kept row costs one cache miss.
  struct TSource {
    const TTransaction* entry;
    uint64_t id;
    uint64_t ownerId;
  };

  TRows rows_;
  std::vector<TSource, THugePageAllocator<TSource>> sources_;
  std::vector<uint64_t> accountIds_;
};

}  // namespace dalvo
