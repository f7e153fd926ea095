/*
 * Turns the directory levels of the database into a toolkit-free item tree, then into menu actions
 * and submenus. BuildLevel walks depth first, numbering tags from the shared counter and filling
 * the tag-to-id map as it goes. FillCategoryMenu wires each clickable item to the one click
 * handler, and ClearMenu removes old items with deferred deletion. RebuildCategoryMenu and
 * RefreshCategoryMenu clear the map and restart the counter at 0 whenever they build, so tags
 * start again at 1.
 */
#include "ui/common/category_menus.h"

#include <QAction>
#include <QMenu>
#include <set>

#include "db/model/category_levels.h"
#include "ui/common/category_icons.h"

namespace {

using dalvo::TCategory;

// For example, prefix "CatMenu_Item" and id 42 give "CatMenu_Item42".
QString Numbered(const char* prefix, uint64_t id) {
  return QString::fromLatin1(prefix) + QString::number(id);
}

// The directory entry an id names, visible to the logged-in user; null for a
// directory type and for anything else.
const TCategory* FindCategory(dalvo::TDalvoDB& db, uint64_t id) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, TCategory::kTableIndex);
  if (!entry || entry->header.typeCode != TCategory::kTypeCode) return nullptr;
  return static_cast<const TCategory*>(entry);
}

// path holds the ids on the way down to this level, so a parent link that leads back into them is
// noticed.
void BuildLevel(dalvo::TDalvoDB& db, const dalvo::TCategoryLevels& levels, uint64_t parentId,
                std::vector<TCategoryMenuItem>& items, const QString& rootCaption, TagIdMap& map,
                int32_t& counter, std::set<uint64_t>& path) {
  dalvo::TCategories entries;
  levels.Under(parentId, entries);
  const TCategory* parent = FindCategory(db, parentId);
  // A plain entry with nothing under it gets no root item and no separator, while a directory type
  // gets its root item even when it is empty.
  if (!parent || !entries.empty()) {
    TCategoryMenuItem root;
    root.kind = TCategoryMenuItem::kRoot;
    root.objectName = Numbered("CatMenu_Root", parentId);
    root.caption = rootCaption;
    root.icon = parent ? static_cast<int32_t>(parent->iconIndex) : 0;
    // Pre-increment, so the first tag is 1 when counter starts at 0.
    root.tag = ++counter;
    map[root.tag] = parentId;
    items.push_back(std::move(root));
  }
  if (entries.empty()) return;
  TCategoryMenuItem separator;
  separator.kind = TCategoryMenuItem::kSeparator;
  separator.objectName = Numbered("CatMenu_Separator", parentId);
  separator.caption = QStringLiteral("-");
  items.push_back(std::move(separator));

  // Erased again after the loop, so path holds only the chain down to the current level, not
  // finished siblings.
  path.insert(parentId);
  for (const TCategory& entry : entries) {
    const uint64_t id = entry.header.id;
    TCategoryMenuItem item;
    item.objectName = Numbered("CatMenu_Item", id);
    item.caption = QString::fromStdU16String(entry.name);
    item.icon = static_cast<int32_t>(entry.iconIndex);
    item.tag = ++counter;
    map[item.tag] = id;
    // An id already on the way down is a loop of damaged parent links.
    if (!path.count(id)) {
      // Children are built before the item is stored, so an entry's tag comes before its submenu's
      // tags: root 1, entry A 2, A's root item 3, A's entries from 4.
      BuildLevel(db, levels, id, item.children, item.caption, map, counter, path);
    }
    items.push_back(std::move(item));
  }
  path.erase(parentId);
}

}  // namespace

void BuildCategoryMenu(dalvo::TDalvoDB& db, uint64_t parentId,
                       std::vector<TCategoryMenuItem>& items, const QString& rootCaption,
                       TagIdMap& map, int32_t& counter) {
  std::set<uint64_t> path;
  const dalvo::TCategoryLevels levels(db);
  BuildLevel(db, levels, parentId, items, rootCaption, map, counter, path);
}

QString PlainActionText(const QString& text) {
  QString plain = text;
  plain.replace(u'&', QStringLiteral("&&"));
  return plain;
}

void FillCategoryMenu(QMenu* menu, const std::vector<TCategoryMenuItem>& items,
                      const std::function<void(int32_t tag)>& onClick) {
  for (const TCategoryMenuItem& item : items) {
    if (item.kind == TCategoryMenuItem::kSeparator) {
      menu->addSeparator()->setObjectName(item.objectName);
      continue;
    }
    // A submenu is not clickable, so the entry's own tag is never sent; the submenu's root item
    // stands for it instead.
    if (!item.children.empty()) {
      QMenu* submenu = new QMenu(PlainActionText(item.caption), menu);
      submenu->setObjectName(item.objectName);
      submenu->setIcon(CategoryIcon(item.icon));
      submenu->menuAction()->setObjectName(item.objectName);
      FillCategoryMenu(submenu, item.children, onClick);
      menu->addMenu(submenu);
      continue;
    }
    QAction* action = menu->addAction(CategoryIcon(item.icon), PlainActionText(item.caption));
    action->setObjectName(item.objectName);
    action->setData(item.tag);
    const int32_t tag = item.tag;
    // The menu is the context object, so the connection ends with the menu; the tag is captured by
    // value.
    QObject::connect(action, &QAction::triggered, menu, [onClick, tag] { onClick(tag); });
  }
}

void ClearMenu(QMenu* menu) {
  // A menu is often rebuilt from the click handler of one of its own items,
  // so what goes is deleted later, once that click has been handled; it
  // loses its name at once so that nothing finds it meanwhile.
  for (QAction* action : menu->actions()) {
    menu->removeAction(action);
    // Actions owned by another object, such as a submenu's own action, are only detached here; the
    // submenus go in the next loop.
    if (action->parent() == menu) {
      action->setObjectName(QString());
      action->deleteLater();
    }
  }
  for (QMenu* submenu : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    submenu->setObjectName(QString());
    // Every descendant loses its name as well, so a lookup by name cannot reach an item that is
    // only waiting for deletion.
    for (QObject* inner : submenu->findChildren<QObject*>()) inner->setObjectName(QString());
    submenu->menuAction()->setObjectName(QString());
    submenu->deleteLater();
  }
}

void RebuildCategoryMenu(bool force, dalvo::TDalvoDB& db, uint64_t parentId, QMenu* menu,
                         const std::function<void(int32_t tag)>& onClick,
                         const QString& rootCaption, TagIdMap& map) {
  // A map that is not empty marks a built menu, so an unforced call leaves even an outdated menu
  // as it is.
  if (!force && !map.empty()) return;
  map.clear();
  ClearMenu(menu);
  std::vector<TCategoryMenuItem> items;
  int32_t counter = 0;
  BuildCategoryMenu(db, parentId, items, rootCaption, map, counter);
  FillCategoryMenu(menu, items, onClick);
}

void RefreshCategoryMenu(dalvo::TDalvoDB& db, uint64_t parentId, QMenu* menu,
                         const std::function<void(int32_t tag)>& onClick,
                         const QString& rootCaption, TagIdMap& map,
                         std::vector<TCategoryMenuItem>& shown) {
  map.clear();
  std::vector<TCategoryMenuItem> items;
  int32_t counter = 0;
  BuildCategoryMenu(db, parentId, items, rootCaption, map, counter);
  // The defaulted comparison checks the whole tree, tags and captions included; equal items also
  // mean the freshly rebuilt map matches the shown menu, and a menu with no actions is filled
  // anyway.
  if (items == shown && !menu->actions().isEmpty()) return;
  ClearMenu(menu);
  FillCategoryMenu(menu, items, onClick);
  // shown changes only when the menu was refilled.
  shown = std::move(items);
}
