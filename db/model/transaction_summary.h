#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "db/core/core_db.h"
#include "db/core/flat_id_map.h"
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
// store's TransactionTableVersion tells), or alongside the initial load of a
// file, and holds pointers into the table that are valid only while that
// version stands.
class TTransactionSummary {
 public:
  // Tens of megabytes for a large file: kept on huge pages.
  using TRows = std::vector<TSummaryRow, THugePageAllocator<TSummaryRow>>;

  // The summary of the store's current transaction table.
  const TTransactionSummary& Of(const TCoreDB& db);

  // Building alongside an initial load, while its entries are at hand: a
  // first list after opening a large file would otherwise walk a million
  // entries that have just left the cache. BeginLoad comes before the load
  // with the number of transactions it expects, AddLoaded with each entry
  // the load stores in the transaction table, FinishLoad after it. What was
  // built stands only when the table was empty before and the entries came
  // in ascending id, as a file lists them; otherwise the next Of builds the
  // summary from the table.
  void BeginLoad(const TCoreDB& db, size_t expected);
  void AddLoaded(const TBaseEntry& entry) {
    if (!loading_) return;
    if (entry.header.id <= lastLoadedId_) {
      loading_ = false;
      return;
    }
    lastLoadedId_ = entry.header.id;
    ++loadedEntries_;
    if (entry.header.typeCode != kTypeTransaction) return;
    if (const TTransaction* t = AsTransaction(entry)) Append(*t);
  }
  void FinishLoad(const TCoreDB& db);

  const TRows& Rows() const { return rows_; }
  // The stored transaction of row i, and its id.
  const TTransaction* Entry(size_t i) const { return sources_[i].entry; }
  uint64_t Id(size_t i) const { return sources_[i].id; }
  // The account ids the slots stand for, in the order the rows first name
  // them; slot 0 is id 0.
  const std::vector<uint64_t>& AccountIds() const { return accountIds_; }
  // Whether the current user of db may see the transaction of row i.
  bool Visible(const TCoreDB& db, size_t i) const {
    const uint64_t user = db.CurrentUserId();
    return user == 0 || rows_[i].hidden == 0 || sources_[i].entry->header.ownerId == user;
  }

 private:
  // The transaction entry is almost always exactly a TTransaction: told
  // without the cost of a dynamic_cast, which a million rows would feel.
  static const TTransaction* AsTransaction(const TBaseEntry& entry) {
    if (typeid(entry) == typeid(TTransaction)) return static_cast<const TTransaction*>(&entry);
    return dynamic_cast<const TTransaction*>(&entry);
  }

  void Build(const TCoreDB& db);
  // Empties the summary and makes room for capacity rows.
  void Start(size_t capacity);
  void Append(const TTransaction& t);
  uint32_t SlotOf(uint64_t accountId);

  bool built_ = false;
  uint64_t version_ = 0;
  // Where a row came from: read only for the rows a walk keeps, so kept
  // apart from the rows.
  struct TSource {
    const TTransaction* entry;
    uint64_t id;
  };

  TRows rows_;
  std::vector<TSource, THugePageAllocator<TSource>> sources_;
  std::vector<uint64_t> accountIds_;
  // The slot of each account id met so far.
  TFlatIdMap<uint32_t> slots_;
  // Neighbouring transactions often share accounts: their slots are kept.
  uint64_t lastSource_ = 0, lastTarget_ = 0;
  uint32_t lastSourceSlot_ = 0, lastTargetSlot_ = 0;
  // The state of a build alongside a load.
  bool loading_ = false;
  uint64_t lastLoadedId_ = 0;
  size_t loadedEntries_ = 0;
};

}  // namespace dalvo
