/*
 * Builds the row of a directory item in a row tree, after the rows of its ancestors. LoadItem
 * reads one visible category entry and its texts. AddCategoryRow climbs the parent links into a
 * chain, then walks it from the top ancestor down, finding or adding each row under the previous
 * one.
 */
#include "ui/common/category_rows.h"

#include <algorithm>
#include <vector>

#include "db/entries/account.h"
#include "db/model/dalvo_db.h"

namespace VTUtils {

namespace {

constexpr int32_t kCommentTag = 1;

// What a directory row shows of its item.
struct TItem {
  uint64_t id = 0;
  uint64_t parentId = 0;
  uint32_t icon = 0;
  QString name;
  QString comment;
};

// The directory item with the id, when the current user may see it.
bool LoadItem(const dalvo::TDalvoDB& db, uint64_t id, TItem& item) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, dalvo::TCategory::kTableIndex);
  if (!entry || entry->header.typeCode != dalvo::TCategory::kTypeCode) return false;
  // An entry with the right type code but of another class is treated as missing.
  const auto* category = dynamic_cast<const dalvo::TCategory*>(entry);
  if (!category) return false;
  item.id = id;
  item.parentId = category->parentId;
  item.icon = category->iconIndex;
  item.name = QString::fromStdU16String(db.TextOf(category->nameTextId));
  item.comment = QString::fromStdU16String(db.TextOf(category->commentTextId));
  return true;
}

}  // namespace

VTNode& AddCategoryRow(VTRowTree& tree, VTNode& parent, const dalvo::TDalvoDB& db, uint64_t id,
                       const TImageList* images, int32_t groupKind) {
  // The chain from the item up to its top-level ancestor.
  std::vector<TItem> chain;
  // Stops at parent id 0, at the depth limit, at a repeated id or at an item that cannot be
  // loaded. For example, item 7 with parent 3, whose parent is 0, gives the chain 7, 3.
  for (uint64_t next = id; next != 0 && chain.size() < size_t(kMaxCategoryDepth);) {
    const bool seen =
        std::any_of(chain.begin(), chain.end(), [&](const TItem& item) { return item.id == next; });
    TItem item;
    // When the first id fails the chain is empty and parent itself is returned.
    if (seen || !LoadItem(db, next, item)) break;
    next = item.parentId;
    chain.push_back(std::move(item));
  }
  VTNode* node = &parent;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    node = &tree.FindOrAddRow(*node, it->id, rkDirectory);
    // Rows found again have their cells rewritten, so the latest load wins.
    node->Row.GroupKind = groupKind;
    node->Row.Level = 1;
    SetTextCell(node->Row, kCommentTag, it->comment);
    SetNameCell(node->Row, images, it->icon, it->name);
  }
  return *node;
}

}  // namespace VTUtils
