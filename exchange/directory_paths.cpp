/*
 * Resolves colon-style paths of category items to item ids, creating missing levels when asked.
 * DirectoryPathLevels splits a path into capped levels. DirectoryResolver caches each parent's
 * children under upper-cased names, loaded lazily from the database, and Walk descends one level
 * at a time through that cache. Create adds new items and keeps the cache current, including the
 * lists of roots that overlap. FindOrCreateDirectoryPath builds a fresh resolver for each call, so
 * the cache lives only for that call.
 */
#include "exchange/directory_paths.h"

#include <memory>
#include <utility>
#include <vector>

#include "db/model/dalvo_db.h"

namespace ExportUtils {

namespace {

// The lists of the transaction category roots overlap: root 4 lists the
// items of 2, 3 and 4, and roots 2 and 3 also list those of 4.
std::vector<uint64_t> ListsShowing(uint64_t parentId) {
  using dalvo::TCategory;
  // Any other parent gives an empty list, so Create updates only the parent's own cached list.
  switch (parentId) {
    case TCategory::kRootIncome:
      return {TCategory::kRootIncome, TCategory::kRootIncomeAndExpense};
    case TCategory::kRootExpense:
      return {TCategory::kRootExpense, TCategory::kRootIncomeAndExpense};
    case TCategory::kRootIncomeAndExpense:
      return {TCategory::kRootIncome, TCategory::kRootExpense, TCategory::kRootIncomeAndExpense};
    default:
      return {};
  }
}

}  // namespace

QStringList DirectoryPathLevels(QStringView path, QChar separator, bool* capped) {
  QStringList levels;
  bool cut = false;
  qsizetype start = 0;
  // The <= lets the text after the last separator be read. Empty pieces are skipped, so "::A::B:"
  // gives A and B.
  while (start <= path.size()) {
    qsizetype end = path.indexOf(separator, start);
    if (end < 0) end = path.size();
    const QStringView level = path.sliced(start, end - start);
    if (!level.isEmpty()) {
      // Reading stops at kMaxPathLevels non-empty levels. Overlong levels are shortened to
      // kMaxPathLevelLength. Either case sets the capped flag.
      if (levels.size() == kMaxPathLevels) {
        cut = true;
        break;
      }
      if (level.size() > kMaxPathLevelLength) cut = true;
      levels.append(level.left(kMaxPathLevelLength).toString());
    }
    start = end + 1;
  }
  if (capped) *capped = cut;
  return levels;
}

DirectoryResolver::TChildren& DirectoryResolver::ChildrenOf(uint64_t parentId) {
  // Each parent's children are read from the database only on the first request.
  auto found = children_.find(parentId);
  if (found != children_.end()) return found->second;
  TChildren& children = children_[parentId];
  dalvo::TCategories items;
  db_.GetCategories(parentId, items);
  for (const dalvo::TCategory& item : items) {
    const QString upper =
        QString::fromUtf16(item.name.data(), static_cast<qsizetype>(item.name.size())).toUpper();
    // Names equal apart from case map to the first item listed.
    if (!children.contains(upper)) children.insert(upper, item.header.id);
  }
  return children;
}

uint64_t DirectoryResolver::Create(uint64_t parentId, const QString& name) {
  auto item = std::make_unique<dalvo::TCategory>();
  item->name = name.toStdU16String();
  item->parentId = parentId;
  const uint64_t id = db_.AddEntry(std::move(item), dalvo::TCoreDB::NewId());
  // A failed add returns 0 and leaves the cache untouched.
  if (id == 0) return 0;
  // A new item has no children; the lists that show it gain it at their end.
  children_[id];
  const QString upper = name.toUpper();
  auto addTo = [&](uint64_t listId) {
    auto cached = children_.find(listId);
    // Only lists already cached are updated; an uncached list reads the item from the database
    // when it is first loaded.
    if (cached != children_.end() && !cached->second.contains(upper)) {
      cached->second.insert(upper, id);
    }
  };
  const std::vector<uint64_t> lists = ListsShowing(parentId);
  if (lists.empty()) addTo(parentId);
  for (uint64_t listId : lists) addTo(listId);
  return id;
}

DirectoryResolver::Found DirectoryResolver::Walk(uint64_t parentId, const QStringList& levels,
                                                 bool create) {
  Found found;
  uint64_t parent = parentId;
  for (const QString& level : levels) {
    TChildren& children = ChildrenOf(parent);
    auto match = children.constFind(level.toUpper());
    uint64_t id = match != children.cend() ? match.value() : 0;
    if (id == 0) {
      // Without create, a missing level stops the walk. found keeps the id of the deepest matched
      // level and complete stays false. For example, "A:B" with only A existing returns A's id.
      if (!create) return found;
      id = Create(parent, level);
      if (id == 0) return found;
    }
    found.id = id;
    parent = id;
  }
  // complete is set only when every level resolved and there was at least one. An empty path gives
  // id 0.
  found.complete = !levels.isEmpty();
  return found;
}

uint64_t FindOrCreateDirectoryPath(uint64_t parentId, const QString& path, QChar separator,
                                   bool create, dalvo::TDalvoDB& db) {
  DirectoryResolver resolver(db);
  // Only the id is returned, so a partial match yields the deepest matched id rather than 0.
  return resolver.Walk(parentId, DirectoryPathLevels(path, separator), create).id;
}

}  // namespace ExportUtils
