#pragma once

#include <cstdint>

#include "ui/common/row_tree.h"

namespace dalvo {
class TDalvoDB;
}

namespace VTUtils {

class TImageList;

// A directory chain is followed up at most this many levels; deeper items
// hang under the highest one reached.
inline constexpr int kMaxCategoryDepth = 256;

// Finds or adds the row of a directory item (category, family member, payee,
// project) under parent, after the rows of its ancestors, each a child of the
// one above, so entries of sibling items share their ancestors' rows. Each
// row has the item's id as key, row kind 1 (directory), the group kind given,
// level 1, the comment in cell tag 1 and the icon and name in the first
// visible cell. Returns the item's node; parent itself when the id names no
// directory item visible to the current user (the entry then goes directly
// under parent). A chain that comes back to an item already met (a damaged
// database), or that is deeper than kMaxCategoryDepth, stops there.
VTNode& AddCategoryRow(VTRowTree& tree, VTNode& parent, const dalvo::TDalvoDB& db, uint64_t id,
                       const TImageList* images, int32_t groupKind);

}  // namespace VTUtils
