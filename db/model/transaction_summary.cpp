#include "db/model/transaction_summary.h"

#include <algorithm>
#include <cmath>

#include "db/core/flat_id_map.h"

namespace dalvo {

const TTransactionSummary& TTransactionSummary::Of(const TCoreDB& db) {
  if (!built_ || version_ != db.TransactionTableVersion()) Build(db);
  return *this;
}

uint32_t TTransactionSummary::SlotOf(uint64_t accountId) const {
  auto it = std::lower_bound(accountIds_.begin(), accountIds_.end(), accountId);
  return static_cast<uint32_t>(it - accountIds_.begin());
}

void TTransactionSummary::Build(const TCoreDB& db) {
  rows_.clear();
  sources_.clear();
  accountIds_.assign(1, 0);
  std::vector<const TTransaction*, THugePageAllocator<const TTransaction*>> entries;
  const TEntryTable& table = db.EntryTable(kTableTransactions);
  entries.reserve(table.size());
  // A file has a few hundred accounts and a million transactions: each
  // account id is taken once, not once per transaction and then sorted.
  TFlatIdMap<bool> seen;
  auto note = [&](uint64_t accountId) {
    if (accountId != 0 && seen.TryEmplace(accountId, true).second) {
      accountIds_.push_back(accountId);
    }
  };
  uint64_t lastSource = 0, lastTarget = 0;
  for (const auto& [id, entry] : table) {
    if (entry->header.typeCode != kTypeTransaction) continue;
    const auto* t = dynamic_cast<const TTransaction*>(entry.get());
    if (!t) continue;
    entries.push_back(t);
    if (t->sourceAccountId != lastSource) note(lastSource = t->sourceAccountId);
    if (t->targetAccountId != lastTarget) note(lastTarget = t->targetAccountId);
  }
  std::sort(accountIds_.begin(), accountIds_.end());

  rows_.reserve(entries.size());
  sources_.reserve(entries.size());
  lastSource = lastTarget = 0;
  uint32_t sourceSlot = 0, targetSlot = 0;
  for (const TTransaction* t : entries) {
    // Neighbouring transactions often share accounts: skip the search then.
    if (t->sourceAccountId != lastSource) {
      lastSource = t->sourceAccountId;
      sourceSlot = SlotOf(lastSource);
    }
    if (t->targetAccountId != lastTarget) {
      lastTarget = t->targetAccountId;
      targetSlot = SlotOf(lastTarget);
    }
    rows_.push_back({t->amountPaid, t->amountReceived, t->date.DayNumber(), sourceSlot, targetSlot,
                     t->status, t->header.hidden, t->plannedCopy,
                     std::isfinite(t->amountPaid) && std::isfinite(t->amountReceived)});
    sources_.push_back({t, t->header.id, t->header.ownerId});
  }
  version_ = db.TransactionTableVersion();
  built_ = true;
}

}  // namespace dalvo
