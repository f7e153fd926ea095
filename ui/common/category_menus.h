#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "db/model/dalvo_db.h"

class QMenu;

// Directory popup menus: one cascading menu per directory (categories of a
// kind, tags, family members, payees, projects), one item per entry with the
// entry's icon, nested as the entries are nested.
//
// Every clickable item carries a tag, unique within the menu and handed out
// from 1 up in creation order (depth first); the host keeps a TagIdMap from
// tag to the id the item stands for, and one click handler serves the menu:
//
//   TagIdMap ids;
//   RebuildCategoryMenu(true, db, dalvo::TCategory::kRootPayees, menu,
//                       [this](int32_t tag) { OnPayee(ids.at(tag)); }, caption, ids);
//
// Shapes: a directory with no entries is one root item standing for the
// directory type; otherwise the root item, a separator and the top-level
// entries. An entry with entries under it opens a submenu that starts with a
// root item bearing the entry's own name and icon and standing for the entry,
// so it can be chosen although the submenu heading itself never is.
// Entries hidden from the logged-in user, and all below them, are left out.
// A loop in the parent links of damaged data ends the descent.

// Menu item tag to the id it stands for: an entry id, or for the top level's
// root item the directory type. Separators have no tag.
using TagIdMap = std::map<int32_t, uint64_t>;

// One item of a directory menu, toolkit-free, as the builder lays it out.
struct TCategoryMenuItem {
  enum TKind { kRoot, kSeparator, kEntry };
  TKind kind = kEntry;
  QString objectName;  // "CatMenu_Root<id>", "CatMenu_Separator<id>", "CatMenu_Item<id>"
  QString caption;
  int32_t icon = 0;                         // category icon index; 0 none
  int32_t tag = 0;                          // 0 for a separator
  std::vector<TCategoryMenuItem> children;  // the submenu of an entry with entries

  bool operator==(const TCategoryMenuItem&) const = default;
};

// Appends the level under parentId (a directory type or an entry id) and
// every level below it to items; each tag is counter + 1, and counter keeps
// the last tag handed out. rootCaption is the caption of the level's root item.
void BuildCategoryMenu(dalvo::TDalvoDB& db, uint64_t parentId,
                       std::vector<TCategoryMenuItem>& items, const QString& rootCaption,
                       TagIdMap& map, int32_t& counter);

// Puts items into a menu: entries with children become submenus; each
// clickable item calls onClick with its tag. Texts are shown as they are (an
// "&" is no mnemonic); icons come from the category icon list.
void FillCategoryMenu(QMenu* menu, const std::vector<TCategoryMenuItem>& items,
                      const std::function<void(int32_t tag)>& onClick);

// Removes every item and submenu of a menu.
void ClearMenu(QMenu* menu);

// Refills a whole menu with the directory under parentId, unless it is not
// forced and the map already holds entries (then menu and map stay as they
// are, even when the directory changed). Tags start again at 1.
void RebuildCategoryMenu(bool force, dalvo::TDalvoDB& db, uint64_t parentId, QMenu* menu,
                         const std::function<void(int32_t tag)>& onClick,
                         const QString& rootCaption, TagIdMap& map);

// As a forced RebuildCategoryMenu, but a menu that shows the same items
// already (shown holds what it shows) keeps them: a page refreshes its
// menus with every rebuild, and making hundreds of items again costs more
// than the rebuild itself.
void RefreshCategoryMenu(dalvo::TDalvoDB& db, uint64_t parentId, QMenu* menu,
                         const std::function<void(int32_t tag)>& onClick,
                         const QString& rootCaption, TagIdMap& map,
                         std::vector<TCategoryMenuItem>& shown);

// A text from the database or a user as a menu item or button caption: "&"
// is doubled so that it shows and makes no mnemonic.
QString PlainActionText(const QString& text);
