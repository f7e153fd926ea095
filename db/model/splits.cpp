// Split transactions: a head and the transactions that name it as parent.
#include <memory>
#include <vector>

#include "db/model/dalvo_db.h"
#include "db/model/query_filters.h"

namespace dalvo {

bool TDalvoDB::LoadSplits(TSplit& split) {
  split.parts.clear();
  if (split.header.id == 0) return false;
  const uint64_t headId = split.header.id;
  ForEachVisible<TTransaction>(*this, [&split, headId](const TTransaction& t) {
    if (t.parentId == headId) split.parts.push_back(t);
  });
  for (TTransaction& part : split.parts) part.LoadTexts(*this);
  return true;
}

bool TDalvoDB::SaveSplit(TSplit& split) {
  uint64_t headId = split.header.id;
  std::vector<uint64_t> oldParts;
  if (headId != 0) {
    // Everything is checked before anything changes, so a refused save
    // leaves no new parts beside old ones and no parts without their head.
    const TBaseEntry* stored = GetEntry(headId, TSplit::kTableIndex);
    if (!stored || stored->header.typeCode != TSplit::kTypeCode ||
        IsReadOnlyForCurrentUser(*stored)) {
      return false;
    }
    // Every old part goes, also one the current user cannot see.
    for (const auto& [id, entry] : EntryTable(kTableTransactions)) {
      const auto* part = dynamic_cast<const TTransaction*>(entry.get());
      if (!part || part->parentId != headId) continue;
      if (IsHiddenFromCurrentUser(*part) || IsReadOnlyForCurrentUser(*part)) return false;
      oldParts.push_back(id);
    }
    auto head = std::make_unique<TSplit>(split);
    head->parts.clear();  // the parts live in the transaction table
    if (!UpdateEntry(std::move(head))) return false;
  } else {
    auto head = std::make_unique<TSplit>(split);
    head->parts.clear();
    headId = AddEntry(std::move(head), NewId());
  }
  const TBaseEntry* placedHead = FindEntry(headId, TSplit::kTableIndex);
  if (!placedHead) return false;

  // The parts take the access settings the stored head ended up with (the
  // store keeps an owner's flags when someone else saves).
  const THeader headHeader = placedHead->header;
  for (TTransaction& part : split.parts) {
    part.parentId = headId;
    part.date = split.date;
    part.status = split.status;
    part.SetAccess(headHeader.readOnly, headHeader.hidden, headHeader.ownerId);
    if (part.sourceAccountId == 0) part.amountPaid = 0.0;
    if (part.targetAccountId == 0) part.amountReceived = 0.0;
    AddTransactionCopy(part);
  }
  // Old parts go last, so that a part handed over without its texts can
  // still copy them from the pool.
  for (uint64_t id : oldParts) DeleteEntry(kTableTransactions, id, true);
  return true;
}

}  // namespace dalvo
