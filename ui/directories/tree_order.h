#pragma once

#include <cstdint>

namespace dalvo {
class TDalvoDB;
}

// Stores the logged-in user's position and expanded flag of an account,
// account group or directory item, outside the undo history, as
// TDalvoDB::SetSortOrder does: the user's first order of the item is
// replaced, further ones are deleted, and one is added when there is none.
//
// It finds the item's orders through the store's link index, so a tree that
// numbers thousands of items does not copy every order of the database once
// per item; and an order that already holds the values is left alone, so a
// refresh that changes nothing writes nothing. Returns whether it wrote.
bool StoreTreeOrder(dalvo::TDalvoDB& db, uint64_t itemId, uint32_t position, bool expanded);
