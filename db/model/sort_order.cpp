// The entry factory and each user's order and expanded state of tree items.
#include <memory>

#include "db/model/dalvo_db.h"

namespace dalvo {

namespace {

const TSortOrder* AsSortOrder(const TBaseEntry& entry) {
  return entry.header.typeCode == kTypeSortOrder ? dynamic_cast<const TSortOrder*>(&entry)
                                                 : nullptr;
}

}  // namespace

TEntryPtr TDalvoDB::CreateEntry(uint32_t typeCode) { return CreateEntryOfType(typeCode); }

bool TDalvoDB::GetSortOrderList(TSortOrders& list, bool loadTexts) {
  return CopyEntriesOfType(list, loadTexts);
}

// Reads the stored entries in place rather than copying them: it runs for
// every tree item that loads its texts, on worker threads too.
void TDalvoDB::GetSortOrder(uint64_t itemId, int32_t& position, uint8_t& expanded) const {
  // The item's links come in ascending id, so of several orders for the
  // item the lowest id counts.
  bool found = false;
  LinkIndex().ForEachOf(itemId, [&](const TBaseEntry& link) {
    if (found) return;
    const TSortOrder* order = AsSortOrder(link);
    if (!order || IsHiddenFromCurrentUser(*order)) return;
    if (order->userId == currentUserId && order->itemId == itemId) {
      position = order->position;
      expanded = order->expanded;
      found = true;
    }
  });
}

void TDalvoDB::SetSortOrder(uint64_t itemId, int32_t position, uint8_t expanded) {
  TSortOrders orders;
  GetSortOrderList(orders);
  bool found = false;
  for (TSortOrder& order : orders) {
    if (order.userId != currentUserId || order.itemId != itemId) continue;
    if (!found) {
      found = true;
      order.position = position;
      order.expanded = expanded;
      NewUndoStep(kUndoEdit);
      UpdateEntry(std::make_unique<TSortOrder>(order));
      DiscardUndoStep();
    } else {
      NewUndoStep(kUndoDelete);
      DeleteEntry(kTableLinks, order.header.id, true);
      DiscardUndoStep();
    }
  }
  if (found) return;
  auto order = std::make_unique<TSortOrder>();
  order->userId = currentUserId;
  order->itemId = itemId;
  order->position = position;
  order->expanded = expanded;
  NewUndoStep(kUndoAdd);
  AddEntry(std::move(order), NewId());
  DiscardUndoStep();
}

}  // namespace dalvo
