#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <unordered_map>

namespace dalvo {
class TDalvoDB;
}

namespace ExportUtils {

inline constexpr int kMaxPathLevels = 32;
inline constexpr int kMaxPathLevelLength = 255;

// The levels of a directory path ("Car:Fuel"): the texts between the
// separators, untrimmed, empty levels dropped, at most kMaxPathLevels levels
// of at most kMaxPathLevelLength characters; capped tells whether the path
// had to be cut to that.
QStringList DirectoryPathLevels(QStringView path, QChar separator, bool* capped = nullptr);

// Finds directory items (categories, payees, tags ...) by their path of names
// below a directory root or item, level by level, comparing names without
// regard to case among the items the logged-in user sees; the first item in
// the directory's order wins. It can create the levels that are missing, in
// the database's current undo step.
//
// The children of each item are listed once and kept, so a whole import
// asks the database once per item; items this resolver creates join those
// lists. Changes made to the database by anyone else meanwhile are not
// seen: use one resolver per import step.
class DirectoryResolver {
 public:
  explicit DirectoryResolver(dalvo::TDalvoDB& db) : db_(db) {}

  struct Found {
    uint64_t id = 0;        // the deepest item found or made; 0 when none
    bool complete = false;  // every level was found or made
  };
  Found Walk(uint64_t parentId, const QStringList& levels, bool create);

 private:
  using TChildren = QHash<QString, uint64_t>;  // upper-case name to the first item
  TChildren& ChildrenOf(uint64_t parentId);
  uint64_t Create(uint64_t parentId, const QString& name);

  dalvo::TDalvoDB& db_;
  std::unordered_map<uint64_t, TChildren> children_;
};

// The id of the item that a path names below a parent, creating the missing
// levels when create is set; without create, the deepest level found (0 when
// not even the first level exists). 0 for a path without levels.
uint64_t FindOrCreateDirectoryPath(uint64_t parentId, const QString& path, QChar separator,
                                   bool create, dalvo::TDalvoDB& db);

}  // namespace ExportUtils
