/*
 * Runs the directory tree's commands against the session's database. Each one opens an undo step
 * through the session before its first change and tells the session afterwards. ReadItem supplies
 * an editable copy for moves and parent lookups.
 */
#include "ui/directories/category_commands.h"

#include <memory>

#include "db/file/database.h"
#include "session/session.h"

namespace {

// A copy of the stored item with its texts, or null.
std::unique_ptr<dalvo::TCategory> ReadItem(dalvo::TDataBase& db, uint64_t id) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, dalvo::TCategory::kTableIndex);
  // The type code is checked first, and the dynamic_cast guards the downcast as well.
  if (!entry || entry->header.typeCode != dalvo::TCategory::kTypeCode) return nullptr;
  const auto* item = dynamic_cast<const dalvo::TCategory*>(entry);
  if (!item) return nullptr;
  auto copy = std::make_unique<dalvo::TCategory>(*item);
  copy->LoadTexts(db);
  return copy;
}

}  // namespace

bool DeleteDirectoryItems(TSession& session, const std::vector<uint64_t>& ids) {
  // An empty list opens no step; any other list opens one, even if the store refuses every delete.
  if (ids.empty()) return false;
  session.OpenUndoStep(dalvo::kUndoDelete);
  for (uint64_t id : ids) session.Database().DeleteCategory(id);
  session.NotifyChanged();
  return true;
}

bool MoveDirectoryItems(TSession& session, const std::vector<uint64_t>& ids, uint64_t newParent) {
  bool opened = false;
  for (uint64_t id : ids) {
    std::unique_ptr<dalvo::TCategory> item = ReadItem(session.Database(), id);
    if (!item) continue;
    // The step is opened at the first readable item, so a list of only unreadable ids opens
    // nothing and sends no notice.
    if (!opened) {
      session.OpenUndoStep(dalvo::kUndoEdit);
      opened = true;
    }
    item->parentId = newParent;
    session.Database().UpdateEntry(std::move(item));
  }
  if (opened) session.NotifyChanged();
  return opened;
}

uint64_t ParentForNewItem(TSession& session, uint64_t focusedItemId, uint64_t rootId) {
  if (focusedItemId == 0) return rootId;
  std::unique_ptr<dalvo::TCategory> item = ReadItem(session.Database(), focusedItemId);
  return item ? item->parentId : rootId;
}
