/*
 * Keeps a compact copy of the transaction table for balance walks, with account ids turned into
 * small slot numbers. Of rebuilds it whenever no build stands or the table's version has changed
 * since the last one. The alternative path is BeginLoad, then AddLoaded for each entry, then
 * FinishLoad, which fills it while a file loads. That build counts only if the table began empty
 * and every entry was seen.
 */
#include "db/model/transaction_summary.h"

#include <cmath>

namespace dalvo {

const TTransactionSummary& TTransactionSummary::Of(const TCoreDB& db) {
  // A build is also needed after an abandoned load, because BeginLoad clears built_.
  if (!built_ || version_ != db.TransactionTableVersion()) Build(db);
  return *this;
}

void TTransactionSummary::Start(size_t capacity) {
  rows_.clear();
  sources_.clear();
  rows_.reserve(capacity);
  sources_.reserve(capacity);
  // Slot 0 is reserved for account id 0, so SlotOf(0) answers without touching the map.
  accountIds_.assign(1, 0);
  slots_ = TFlatIdMap<uint32_t>();
  lastSource_ = lastTarget_ = 0;
  lastSourceSlot_ = lastTargetSlot_ = 0;
}

uint32_t TTransactionSummary::SlotOf(uint64_t accountId) {
  if (accountId == 0) return 0;
  // Ids get new slots in the order they are first met. For example, accounts 7, 9, 7 receive slots
  // 1, 2, 1.
  const auto [slot, added] =
      slots_.TryEmplace(accountId, static_cast<uint32_t>(accountIds_.size()));
  if (added) accountIds_.push_back(accountId);
  return *slot;
}

void TTransactionSummary::Append(const TTransaction& t) {
  // Neighbouring rows often share an account, so this cache skips the map lookup. Its starting
  // value of 0 maps to slot 0.
  if (t.sourceAccountId != lastSource_) {
    lastSource_ = t.sourceAccountId;
    lastSourceSlot_ = SlotOf(lastSource_);
  }
  if (t.targetAccountId != lastTarget_) {
    lastTarget_ = t.targetAccountId;
    lastTargetSlot_ = SlotOf(lastTarget_);
  }
  rows_.push_back({t.amountPaid, t.amountReceived, t.date.DayNumber(), lastSourceSlot_,
                   lastTargetSlot_, t.status, t.header.hidden, t.plannedCopy,
                   std::isfinite(t.amountPaid) && std::isfinite(t.amountReceived)});
  sources_.push_back({&t, t.header.id});
}

void TTransactionSummary::Build(const TCoreDB& db) {
  // A full build ends any load in progress, so later AddLoaded calls ignore their entries.
  loading_ = false;
  const TEntryTable& table = db.EntryTable(kTableTransactions);
  Start(table.size());
  for (const auto& [id, entry] : table) {
    if (entry->header.typeCode != kTypeTransaction) continue;
    if (const TTransaction* t = AsTransaction(*entry)) Append(*t);
  }
  version_ = db.TransactionTableVersion();
  built_ = true;
}

void TTransactionSummary::BeginLoad(const TCoreDB& db, size_t expected) {
  built_ = false;
  lastLoadedId_ = 0;
  loadedEntries_ = 0;
  loading_ = db.EntryTable(kTableTransactions).empty();
  if (loading_) Start(expected);
}

void TTransactionSummary::FinishLoad(const TCoreDB& db) {
  // A count that differs from the table's size means some entries came in without AddLoaded. In
  // that case built_ stays false and the next Of rebuilds.
  if (loading_ && loadedEntries_ == db.EntryTable(kTableTransactions).size()) {
    version_ = db.TransactionTableVersion();
    built_ = true;
  }
  loading_ = false;
}

}  // namespace dalvo
