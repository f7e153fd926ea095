#include "db/model/transaction_summary.h"

#include <algorithm>
#include <cmath>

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
  std::vector<const TTransaction*> entries;
  const TEntryTable& table = db.EntryTable(kTableTransactions);
  entries.reserve(table.size());
  for (const auto& [id, entry] : table) {
    if (entry->header.typeCode != kTypeTransaction) continue;
    const auto* t = dynamic_cast<const TTransaction*>(entry.get());
    if (!t) continue;
    entries.push_back(t);
    accountIds_.push_back(t->sourceAccountId);
    accountIds_.push_back(t->targetAccountId);
  }
  std::sort(accountIds_.begin(), accountIds_.end());
  accountIds_.erase(std::unique(accountIds_.begin(), accountIds_.end()), accountIds_.end());
  accountIds_.shrink_to_fit();

  rows_.reserve(entries.size());
  sources_.reserve(entries.size());
  uint64_t lastSource = 0, lastTarget = 0;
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
