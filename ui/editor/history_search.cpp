#include "ui/editor/history_search.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "db/entries/account.h"
#include "db/model/dalvo_db.h"
#include "services/process_services.h"

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TSuggestionMenuItem Separator() {
  return {0, QStringLiteral("-"), 0, TSuggestionMenuItem::kHeader, true};
}

TSuggestionMenuItem Header(const QString& text) {
  return {0, text, 0, TSuggestionMenuItem::kHeader, true};
}

// A section that found nothing leaves neither its separator nor its header.
void EndSection(TSuggestions& lines) {
  while (!lines.empty() && lines.back().Id == 0) lines.pop_back();
}

// Earlier descriptions whose key begins with the text; of several in a row
// with the same key only the first.
void SearchRecords(const std::vector<THistoryRecord>& records, const QString& text,
                   TSuggestions& lines, const std::function<bool()>& stopped) {
  QString previous;
  for (const THistoryRecord& record : records) {
    if (stopped()) return;
    if (!record.key.startsWith(text) || record.key == previous) continue;
    lines.push_back(
        {record.entryId, record.description, record.icon, TSuggestionMenuItem::kEntry, false});
    previous = record.key;
  }
}

// Every item below the root whose name begins with the text, each before
// the items below it. Walked with a stack of its own: a deep directory of a
// damaged file cannot exhaust the thread's stack, and an item met twice (a
// file whose ids loop) is not walked again.
void SearchDirectory(const TDirectorySnapshot& directories, uint64_t root, const QString& text,
                     TSuggestions& lines, const std::function<bool()>& stopped) {
  struct TLevel {
    const std::vector<TDirectorySnapshot::TItem>* items;
    size_t next;
  };
  std::vector<TLevel> levels{{&directories.Children(root), 0}};
  std::unordered_set<uint64_t> visited;
  while (!levels.empty()) {
    TLevel& level = levels.back();
    if (level.next >= level.items->size()) {
      levels.pop_back();
      continue;
    }
    if (stopped()) return;
    const TDirectorySnapshot::TItem& item = (*level.items)[level.next++];
    if (!visited.insert(item.id).second) continue;
    if (item.name.toUpper().startsWith(text))
      lines.push_back({item.id, item.name, item.icon, TSuggestionMenuItem::kDirectory, false});
    levels.push_back({&directories.Children(item.id), 0});
  }
}

// The descriptions used with the category, in the collation's order: of
// those that differ only in letter case and stand together, the first;
// empty texts go too. The record's key is its description trimmed and
// upper-cased.
TSuggestions CategoryDescriptions(const THistoryLists& lists, uint64_t categoryId,
                                  const std::function<bool()>& stopped) {
  const std::vector<THistoryRecord>& records = lists.transactions;
  const std::vector<uint32_t>& order = lists.byCategory;
  const auto begin = std::partition_point(order.begin(), order.end(), [&](uint32_t position) {
    return records[position].categoryId < categoryId;
  });
  const auto end = std::partition_point(begin, order.end(), [&](uint32_t position) {
    return records[position].categoryId == categoryId;
  });
  TSuggestions kept;
  kept.reserve(static_cast<size_t>(end - begin));
  const QString none;
  const QString* remembered = &none;
  for (auto it = begin; it != end; ++it) {
    if (stopped()) break;
    const THistoryRecord& record = records[*it];
    if (record.key == *remembered) continue;
    remembered = &record.key;
    kept.push_back(
        {0, TrimControls(record.description), 0, TSuggestionMenuItem::kDescription, false});
  }
  return kept;
}

}  // namespace

std::shared_ptr<const TDirectorySnapshot> TDirectorySnapshot::Take(dalvo::TDalvoDB& db) {
  struct TSorted {
    uint32_t position;
    std::u16string name;
    uint64_t id;
    int32_t icon;
  };
  std::unordered_map<uint64_t, std::vector<TSorted>> byParent;
  dalvo::TEntryList found;
  db.GetEntriesOfType(dalvo::TCategory::kTypeCode, dalvo::TCategory::kTableIndex, found);
  for (const dalvo::TBaseEntry* entry : found) {
    const auto* stored = dynamic_cast<const dalvo::TCategory*>(entry);
    if (stored == nullptr) continue;
    dalvo::TCategory category(*stored);
    category.LoadTexts(db);
    uint64_t parent = category.parentId;
    // The transaction categories of every kind are listed together.
    if (parent == dalvo::TCategory::kRootIncome || parent == dalvo::TCategory::kRootExpense)
      parent = dalvo::TCategory::kRootIncomeAndExpense;
    byParent[parent].push_back({static_cast<uint32_t>(category.position), std::move(category.name),
                                category.header.id, static_cast<int32_t>(category.iconIndex)});
  }
  auto snapshot = std::make_shared<TDirectorySnapshot>();
  for (auto& [parent, items] : byParent) {
    std::sort(items.begin(), items.end(), [](const TSorted& a, const TSorted& b) {
      return std::tie(a.position, a.name, a.id) < std::tie(b.position, b.name, b.id);
    });
    std::vector<TItem>& children = snapshot->children_[parent];
    children.reserve(items.size());
    for (const TSorted& item : items) children.push_back({item.id, FromU16(item.name), item.icon});
  }
  return snapshot;
}

const std::vector<TDirectorySnapshot::TItem>& TDirectorySnapshot::Children(
    uint64_t parentId) const {
  static const std::vector<TItem> none;
  auto it = children_.find(parentId);
  return it == children_.end() ? none : it->second;
}

TSectionTexts TSectionTexts::Localized() {
  return {GetLocalizedText(1224, QStringLiteral("Templates")),
          GetLocalizedText(1007, QStringLiteral("Categories")),
          GetLocalizedText(7005, QStringLiteral("Family members")),
          GetLocalizedText(33004, QStringLiteral("Payee")),
          GetLocalizedText(57, QStringLiteral("Projects")),
          GetLocalizedText(408, QStringLiteral("Tags"))};
}

TSuggestions SearchHistory(const THistoryLists& lists, const TDirectorySnapshot& directories,
                           const TSectionTexts& texts, const QString& searchText,
                           uint64_t categoryId, const std::function<bool()>& stopped) {
  if (searchText.isEmpty()) return CategoryDescriptions(lists, categoryId, stopped);

  TSuggestions lines;
  SearchRecords(lists.transactions, searchText, lines, stopped);
  EndSection(lines);

  lines.push_back(Separator());
  lines.push_back(Header(texts.templates));
  SearchRecords(lists.templates, searchText, lines, stopped);
  EndSection(lines);

  const std::pair<uint64_t, const QString*> sections[] = {
      {dalvo::TCategory::kRootIncomeAndExpense, &texts.categories},
      {dalvo::TCategory::kRootFamilyMembers, &texts.familyMembers},
      {dalvo::TCategory::kRootPayees, &texts.payees},
      {dalvo::TCategory::kRootProjects, &texts.projects},
      {dalvo::TCategory::kRootTags, &texts.tags}};
  for (const auto& [root, header] : sections) {
    lines.push_back(Separator());
    lines.push_back(Header(*header));
    SearchDirectory(directories, root, searchText, lines, stopped);
    EndSection(lines);
  }
  return lines;
}
