#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ui/editor/history_lists.h"

namespace dalvo {
class TDalvoDB;
}

// One line of a description search's answer.
struct TSuggestionMenuItem {
  enum TKind : int32_t {
    kHeader = 0,       // a section header or a separator (IsHeader set)
    kEntry = 1,        // a transaction or scheduled transaction to copy into the form
    kDirectory = 2,    // a directory item to put into the classification
    kDescription = 3,  // a description used before with the category alone
  };

  uint64_t Id = 0;  // 0 for headers, separators and descriptions
  QString Text;     // "-" for a separator
  int32_t ImageIndex = 0;
  int32_t Kind = kHeader;
  bool IsHeader = false;

  bool operator==(const TSuggestionMenuItem&) const = default;
};

using TSuggestions = std::vector<TSuggestionMenuItem>;

// The directory items a search looks through, copied in the user-interface
// thread: for each parent its visible children in the directory's order
// (position, then name), with names and icons. The transaction categories
// are listed under root 4 (the items under the roots 2, 3 and 4).
class TDirectorySnapshot {
 public:
  struct TItem {
    uint64_t id = 0;
    QString name;
    int32_t icon = 0;
  };

  static std::shared_ptr<const TDirectorySnapshot> Take(dalvo::TDalvoDB& db);

  const std::vector<TItem>& Children(uint64_t parentId) const;

 private:
  std::unordered_map<uint64_t, std::vector<TItem>> children_;
};

// The section headers, read in the user-interface thread.
struct TSectionTexts {
  QString templates;
  QString categories;
  QString familyMembers;
  QString payees;
  QString projects;
  QString tags;

  static TSectionTexts Localized();
};

// The description search. searchText is the typed text upper-cased and
// trimmed (HistoryKey); an empty one lists the descriptions used before with
// the category instead. The search stops at the next record or item once
// stopped() answers true and gives what it found so far.
TSuggestions SearchHistory(const THistoryLists& lists, const TDirectorySnapshot& directories,
                           const TSectionTexts& texts, const QString& searchText,
                           uint64_t categoryId, const std::function<bool()>& stopped);
