/*
 * Writes one user's position and expanded flag for an item. It gathers that user's visible sort
 * orders of the item. It stops when exactly one already holds the values, otherwise updates the
 * first or adds one, and then deletes the rest.
 */
#include "ui/directories/tree_order.h"

#include <memory>
#include <vector>

#include "db/model/dalvo_db.h"

bool StoreTreeOrder(dalvo::TDalvoDB& db, uint64_t itemId, uint32_t position, bool expanded) {
  const uint64_t user = db.CurrentUserId();
  // The order keeps the position as a signed 32-bit value.
  const int32_t stored = static_cast<int32_t>(position);
  const uint8_t flag = expanded ? 1 : 0;
  // The item's orders of this user, ascending id; collected first, since
  // changing the store changes the index being walked.
  std::vector<const dalvo::TSortOrder*> orders;
  db.LinkIndex().ForEachOf(itemId, [&](const dalvo::TBaseEntry& link) {
    if (link.header.typeCode != dalvo::kTypeSortOrder || db.IsHiddenFromCurrentUser(link)) return;
    const auto* order = dynamic_cast<const dalvo::TSortOrder*>(&link);
    if (order && order->userId == user && order->itemId == itemId) orders.push_back(order);
  });
  // With duplicates present, the write goes ahead even if the first order matches, so that the
  // extra ones are removed.
  if (orders.size() == 1 && orders[0]->position == stored && orders[0]->expanded == flag) {
    return false;
  }

  std::vector<uint64_t> surplus;
  for (size_t i = 1; i < orders.size(); ++i) surplus.push_back(orders[i]->header.id);
  if (!orders.empty()) {
    // The copy keeps the first order's id and other fields; only the position and the flag change.
    auto changed = std::make_unique<dalvo::TSortOrder>(*orders[0]);
    changed->position = stored;
    changed->expanded = flag;
    // Opening a step and discarding it right after the write stores the change without leaving it
    // undoable; the add and the deletions below do the same.
    db.NewUndoStep(dalvo::kUndoEdit);
    db.UpdateEntry(std::move(changed));
    db.DiscardUndoStep();
  } else {
    auto added = std::make_unique<dalvo::TSortOrder>();
    added->userId = user;
    added->itemId = itemId;
    added->position = stored;
    added->expanded = flag;
    db.NewUndoStep(dalvo::kUndoAdd);
    db.AddEntry(std::move(added), dalvo::TCoreDB::NewId());
    db.DiscardUndoStep();
  }
  // Ids, not entry pointers, are kept for the deletions, which run after the store has already
  // been changed.
  for (uint64_t id : surplus) {
    db.NewUndoStep(dalvo::kUndoDelete);
    db.DeleteEntry(dalvo::kTableLinks, id, true);
    db.DiscardUndoStep();
  }
  return true;
}
