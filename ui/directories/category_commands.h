#pragma once

#include <cstdint>
#include <vector>

class TSession;

// The changes the directory tree's commands make, each in one undo step
// opened before the first item it touches; the windows hear of them through
// the session. Items that cannot be read (gone, or hidden from the logged-in
// user) are skipped, and the store refuses what the user may not change (an
// item read-only for someone else), silently; an undo step that received
// nothing is dropped by the next one.

// Deletes the items in the order given, each moving its children up to its
// parent and every reference to it (transactions, schedules, loans,
// budgets, events) to its parent. True when an undo step was opened.
bool DeleteDirectoryItems(TSession& session, const std::vector<uint64_t>& ids);

// Gives the items a new parent (an item or a directory root). True when an
// undo step was opened.
bool MoveDirectoryItems(TSession& session, const std::vector<uint64_t>& ids, uint64_t newParent);

// The parent a new sibling of the focused item gets: the focused item's
// parent as stored, or the directory's root when no item is focused (0) or
// the item cannot be read.
uint64_t ParentForNewItem(TSession& session, uint64_t focusedItemId, uint64_t rootId);
