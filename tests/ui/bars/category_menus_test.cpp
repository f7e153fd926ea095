/*
 * Tests the building of category menus from the directory tree. BuildCategoryMenu fills a vector
 * of TCategoryMenuItem under a parent, headed by a root item with the passed caption. It numbers
 * each item with a tag from a running counter, and the TagIdMap records which directory id each
 * tag stands for. RebuildCategoryMenu turns the items into a QMenu whose actions report their tag
 * through the callback. Shape flattens the items into text so a whole tree compares as one string.
 */
#include "ui/common/category_menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "tests/ui/bars/bars_fixture.h"

namespace {

using bars_test::TCategory;

class CategoryMenus : public bars_test::BarsTest {
 protected:
  // "caption:tag" per item, submenus in brackets.
  static QString Shape(const std::vector<TCategoryMenuItem>& items) {
    // Separators become "-" and the other items "caption:tag", with their children bracketed
    // recursively.
    QStringList parts;
    for (const TCategoryMenuItem& item : items) {
      if (item.kind == TCategoryMenuItem::kSeparator) {
        parts << "-";
        continue;
      }
      QString part = item.caption + ":" + QString::number(item.tag);
      if (!item.children.empty()) part += "[" + Shape(item.children) + "]";
      parts << part;
    }
    return parts.join(' ');
  }

  QString Built(uint64_t parent, TagIdMap& map) {
    std::vector<TCategoryMenuItem> items;
    // The counter starts at 0, so the first item gets tag 1.
    int32_t counter = 0;
    BuildCategoryMenu(db, parent, items, "Select", map, counter);
    return Shape(items);
  }
};

TEST_F(CategoryMenus, EmptyDirectoryIsOneRootItemForTheDirectoryType) {
  TagIdMap map;
  // An empty directory gives just the root item, whose tag 1 maps to the directory's own id.
  EXPECT_EQ(Built(TCategory::kRootPayees, map), "Select:1");
  EXPECT_EQ(map, (TagIdMap{{1, TCategory::kRootPayees}}));
}

TEST_F(CategoryMenus, NestedEntriesOpenSubmenusHeadedByTheirOwnEntry) {
  const uint64_t a = Entry(u"A", TCategory::kRootTags, 12);
  const uint64_t a1 = Entry(u"A1", a);
  const uint64_t a1x = Entry(u"A1x", a1);
  const uint64_t b = Entry(u"B", TCategory::kRootTags);
  TagIdMap map;
  // Each entry with children becomes a submenu headed by a repeat of the entry and a separator.
  // Tags follow visit order, so A is 2 and its repeat 3, and both map to `a`.
  EXPECT_EQ(Built(TCategory::kRootTags, map), "Select:1 - A:2[A:3 - A1:4[A1:5 - A1x:6]] B:7");
  EXPECT_EQ(
      map,
      (TagIdMap{{1, TCategory::kRootTags}, {2, a}, {3, a}, {4, a1}, {5, a1}, {6, a1x}, {7, b}}));
  std::vector<TCategoryMenuItem> items;
  int32_t counter = 0;
  // This rebuild uses the same map with a fresh counter; items[2] is A, after the root and the
  // separator.
  BuildCategoryMenu(db, TCategory::kRootTags, items, "Select", map, counter);
  EXPECT_EQ(items[2].children[0].icon, 12);  // the submenu's root carries the entry's icon
  EXPECT_EQ(items[2].children[0].objectName, "CatMenu_Root" + QString::number(a));
}

TEST_F(CategoryMenus, TransactionCategoriesOfAllKindsFormOneListAndHiddenBranchesAreLeftOut) {
  Entry(u"Salary", TCategory::kRootIncome);
  Entry(u"Rent", TCategory::kRootExpense);
  Entry(u"Gifts", TCategory::kRootIncomeAndExpense);
  // This access makes Secret a hidden branch for Ann, so it and its child are left out once she is
  // the current user.
  const uint64_t secret = Entry(u"Secret", TCategory::kRootExpense, 0, {0, 1, 0});
  Entry(u"Under secret", secret);
  const uint64_t user = User(u"Ann");
  db.SetCurrentUser(user);
  TagIdMap map;
  // Income, expense and shared entries appear in one list by name: Gifts, Rent, Salary.
  EXPECT_EQ(Built(TCategory::kRootIncomeAndExpense, map), "Select:1 - Gifts:2 Rent:3 Salary:4");
}

TEST_F(CategoryMenus, ALoopOfParentLinksEnds) {
  // Damaged data: two entries each the other's parent, and one its own.
  const uint64_t first = Entry(u"First", TCategory::kRootPayees);
  const uint64_t second = Entry(u"Second", first);
  // A copy of First with its texts loaded is stored with Second as its parent, so each entry is
  // the other's parent.
  auto changed = std::make_unique<TCategory>(*dalvo::testing::Stored<TCategory>(db, first));
  changed->LoadTexts(db);
  changed->parentId = second;
  ASSERT_TRUE(db.UpdateEntry(std::move(changed)));
  TagIdMap map;
  // Built from First: Second's submenu lists First again, and the walk stops there instead of
  // descending into First a second time.
  EXPECT_EQ(Built(first, map), "Select:1 - Second:2[Second:3 - First:4]");
}

TEST_F(CategoryMenus, RebuildOnlyWhenForcedOrEmptyAndClicksReportTags) {
  Entry(u"Fish & Chips", TCategory::kRootPayees);
  QMenu menu;
  TagIdMap map;
  int32_t clicked = 0;
  auto onClick = [&clicked](int32_t tag) { clicked = tag; };
  // Not forced, but the menu is empty, so it is built: root, separator and the one payee.
  RebuildCategoryMenu(false, db, TCategory::kRootPayees, &menu, onClick, "Select payee...", map);
  ASSERT_EQ(menu.actions().size(), 3);
  // The "&" is doubled so Qt shows it literally instead of as a shortcut marker.
  EXPECT_EQ(menu.actions()[2]->text(), "Fish && Chips");
  menu.actions()[2]->trigger();
  // The payee's tag is 2, since the root has 1.
  EXPECT_EQ(clicked, 2);

  Entry(u"Grocer", TCategory::kRootPayees);
  RebuildCategoryMenu(false, db, TCategory::kRootPayees, &menu, onClick, "Select payee...", map);
  EXPECT_EQ(menu.actions().size(), 3);  // built already: unchanged
  // Forcing rebuilds the menu with Grocer added.
  RebuildCategoryMenu(true, db, TCategory::kRootPayees, &menu, onClick, "Select payee...", map);
  EXPECT_EQ(menu.actions().size(), 4);
  // The map is refilled from tag 1 with three entries, the root and two payees, so no earlier tags
  // remain.
  EXPECT_EQ(map.begin()->first, 1);
  EXPECT_EQ(map.size(), 3u);
}

}  // namespace
