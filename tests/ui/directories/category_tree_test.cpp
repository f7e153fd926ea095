/*
 * Tests the category tree model without widgets: which items a directory root shows, how rows are
 * ordered and banded, when positions are stored, search, swaps and drops, button states, and the
 * delete and move commands with their undo steps. Shape renders the visible rows as one string, so
 * each test can compare the whole tree at once. Load resets the tree to a root, optionally with a
 * leading placeholder row titled none, and fills it.
 */
#include "ui/directories/category_tree.h"

#include <QStringList>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/directories/category_commands.h"
#include "ui/directories/tree_order.h"

namespace {

using directories_test::DirectoriesTest;
using directories_test::TCategory;
using VTUtils::VTNode;

// The rows as "Name(Child,Child),Name", in tree order.
QString Shape(const TCategoryTree& tree, const VTNode& node) {
  // The function recurses into each child that has children, so nesting shows as parentheses; for
  // example, Food with child Fruit beside Gifts gives Food(Fruit),Gifts. An empty node gives an
  // empty string.
  QStringList parts;
  for (int i = 0; i < node.ChildCount(); ++i) {
    const VTNode& child = node.Child(i);
    QString part = tree.Data(child)->name;
    if (child.HasChildren()) part += QLatin1Char('(') + Shape(tree, child) + QLatin1Char(')');
    parts << part;
  }
  return parts.join(QLatin1Char(','));
}

class CategoryTree : public DirectoriesTest {
 protected:
  QString Shape() const { return ::Shape(tree, tree.Rows().Root()); }
  void Load(uint64_t root, bool none = false, const QString& search = {}) {
    // Reset chooses the root and whether the none placeholder row is added; Fill then loads the
    // items, keeping only those matching search when search is not empty.
    tree.Reset(root, none, QStringLiteral("none"));
    tree.Fill(search);
  }
  // Returns null for an id with no row; in the tests that load the placeholder, id 0 is its row.
  VTNode* Node(uint64_t id) { return tree.FindNode(id); }

  TCategoryTree tree{db};
};

TEST_F(CategoryTree, TransactionCategoriesShowTheThreeKindsAtTheTopAndNumberChildrenFirst) {
  const uint64_t salary = Item(u"Salary", TCategory::kRootIncome);
  const uint64_t food = Item(u"Food", TCategory::kRootExpense);
  const uint64_t fruit = Item(u"Fruit", food);
  const uint64_t gifts = Item(u"Gifts", TCategory::kRootIncomeAndExpense);
  Item(u"Alice", TCategory::kRootFamilyMembers);

  // The combined root gathers items from the income, expense and both-kinds roots, but not from
  // family members.
  Load(TCategory::kRootIncomeAndExpense);
  EXPECT_EQ(Shape(), "Food(Fruit),Gifts,Salary");  // no stored order yet: by name
  // An item keeps its own parent id even when it is shown under the combined root.
  EXPECT_EQ(tree.Data(*Node(salary))->parentId, TCategory::kRootIncome);
  // Children are numbered before their parent; the numbers are stored only
  // when asked.
  EXPECT_EQ(StoredPosition(fruit), -1);
  // Numbering is depth-first with each child before its parent: Fruit 1, Food 2, then the
  // top-level Gifts 3 and Salary 4.
  tree.StoreOrder();
  EXPECT_EQ(StoredPosition(fruit), 1);
  EXPECT_EQ(StoredPosition(food), 2);
  EXPECT_EQ(StoredPosition(gifts), 3);
  EXPECT_EQ(StoredPosition(salary), 4);
  // The bands: siblings alternate, a first child takes its parent's other one.
  EXPECT_FALSE(tree.Data(*Node(food))->stripe);
  EXPECT_TRUE(tree.Data(*Node(fruit))->stripe);
  EXPECT_TRUE(tree.Data(*Node(gifts))->stripe);
  EXPECT_FALSE(tree.Data(*Node(salary))->stripe);

  Load(TCategory::kRootIncome);
  EXPECT_EQ(Shape(), "Gifts,Salary");
  Load(TCategory::kRootFamilyMembers);
  EXPECT_EQ(Shape(), "Alice");
  EXPECT_EQ(tree.Rows().RowCount(), 1u);
}

TEST_F(CategoryTree, ARefreshKeepsNodesAndPlacesANewItemFirstStoringNothing) {
  const uint64_t a = Item(u"A", TCategory::kRootPayees);
  Item(u"B", TCategory::kRootPayees);
  Load(TCategory::kRootPayees);
  tree.StoreOrder();  // the person arranged the tree once
  VTNode* kept = Node(a);

  const uint64_t added = Item(u"Zed", TCategory::kRootPayees);  // position 0
  // These counts are taken before the refresh to show that Fill adds no links and opens no undo
  // step.
  const size_t links = db.EntryTable(dalvo::kTableLinks).size();
  const uint32_t undo = db.CanUndo();
  tree.Fill(QString());
  // Fill reuses A's existing node rather than rebuilding it, so pointers held across a refresh
  // stay valid.
  EXPECT_EQ(Node(a), kept);
  EXPECT_EQ(Shape(), "Zed,A,B");
  // Zed has no stored position, so it is placed first and numbered 1 in memory only.
  EXPECT_EQ(tree.Data(*Node(added))->position, 1u);
  // Looking at a tree stores no order: only what the person arranges is.
  EXPECT_EQ(StoredPosition(added), -1);
  EXPECT_EQ(StoredPosition(a), 1);
  EXPECT_EQ(db.EntryTable(dalvo::kTableLinks).size(), links);
  EXPECT_EQ(db.CanUndo(), undo);

  tree.SetExpanded(*Node(a), true);
  // This StoreOrder writes the in-memory order, Zed 1 and A 2, and still records no undo step.
  tree.StoreOrder();
  EXPECT_EQ(StoredPosition(added), 1);
  EXPECT_EQ(StoredPosition(a), 2);
  EXPECT_EQ(db.CanUndo(), undo);
}

TEST_F(CategoryTree, SearchKeepsMatchesAndTheirParentsAndStoresNothing) {
  const uint64_t shopping = Item(u"Shopping", TCategory::kRootExpense);
  Item(u"Food", shopping);
  Item(u"Market", shopping, u"fresh FOOD");
  Item(u"Fuel", TCategory::kRootExpense);
  Load(TCategory::kRootIncomeAndExpense);
  EXPECT_EQ(Shape(), "Fuel,Shopping(Food,Market)");
  tree.StoreOrder();
  const int32_t before = StoredPosition(shopping);

  // The search ignores case and also looks at comments: Food matches by name and Market by its
  // comment; Shopping stays as their parent and Fuel drops out.
  tree.Fill(QStringLiteral("foo"));
  EXPECT_TRUE(tree.Searching());
  EXPECT_EQ(Shape(), "Shopping(Food,Market)");
  // StoreOrder during a search leaves the stored positions alone, and a kept row's in-memory
  // position stays its stored one.
  tree.StoreOrder();
  EXPECT_EQ(StoredPosition(shopping), before);
  EXPECT_EQ(tree.Data(*Node(shopping))->position, uint32_t(before));

  tree.Fill(QString());
  EXPECT_EQ(Shape(), "Fuel,Shopping(Food,Market)");
}

TEST_F(CategoryTree, EqualPositionsKeepTheirOrderAndReturningRowsComeAfter) {
  const uint64_t a = Item(u"A", TCategory::kRootTags);
  const uint64_t b = Item(u"B", TCategory::kRootTags);
  const uint64_t c = Item(u"C", TCategory::kRootTags);
  // C's position 1 puts it first, while A and B tie at 5.
  build.SortOrder(0, a, 5);
  build.SortOrder(0, b, 5);
  build.SortOrder(0, c, 1);
  Load(TCategory::kRootTags);
  EXPECT_EQ(Shape(), "C,A,B");  // A and B by name, as the database lists them

  tree.Fill(QStringLiteral("b"));  // A and C leave
  EXPECT_EQ(Shape(), "B");
  // A comes back after B, which stayed meanwhile, when their positions tie.
  StoreTreeOrder(db, a, uint32_t(StoredPosition(b)), false);
  tree.Fill(QString());
  // In a tie, a row that was absent comes after one that stayed, even though A sorts before B by
  // name.
  EXPECT_EQ(Shape(), "C,B,A");
}

TEST_F(CategoryTree, SortByNameOrdersByCodeUnitsAndStoresTheOrder) {
  Item(u"apple", TCategory::kRootProjects);
  const uint64_t zebra = Item(u"Zebra", TCategory::kRootProjects);
  Item(u"Mango", TCategory::kRootProjects);
  build.SortOrder(0, zebra, 9);
  Load(TCategory::kRootProjects, true);
  // Rows with no stored position come first in code-unit order, Mango before apple, and Zebra with
  // position 9 comes last.
  EXPECT_EQ(Shape(), "none,Mango,apple,Zebra");

  // Uppercase code units sort before lowercase, so Zebra comes before apple; the placeholder row
  // stays first.
  tree.SortByName();
  EXPECT_EQ(Shape(), "none,Mango,Zebra,apple");
  TCategoryTree reopened(db);
  reopened.Reset(TCategory::kRootProjects, false, QString());
  reopened.Fill(QString());
  EXPECT_EQ(::Shape(reopened, reopened.Rows().Root()), "Mango,Zebra,apple");
}

TEST_F(CategoryTree, UpAndDownSwapNeighboursForGood) {
  const uint64_t a = Item(u"A", TCategory::kRootProjects);
  const uint64_t b = Item(u"B", TCategory::kRootProjects);
  Item(u"C", TCategory::kRootProjects);
  Load(TCategory::kRootProjects, true);

  // A's previous sibling is the placeholder row, so the swap is refused.
  EXPECT_FALSE(tree.SwapWithSibling(*Node(a), -1));  // the "none" row is no neighbour
  EXPECT_TRUE(tree.SwapWithSibling(*Node(b), +1));
  tree.Fill(QString());
  EXPECT_EQ(Shape(), "none,A,C,B");
  // A now trades places with C, giving C,A,B, which a tree built afresh without the placeholder
  // reads back from storage.
  EXPECT_TRUE(tree.SwapWithSibling(*Node(a), +1));
  tree.Fill(QString());
  TCategoryTree reopened(db);
  reopened.Reset(TCategory::kRootProjects, false, QString());
  reopened.Fill(QString());
  EXPECT_EQ(::Shape(reopened, reopened.Rows().Root()), "C,A,B");
}

TEST_F(CategoryTree, ButtonsFollowTheFocusedRowAndTheSelection) {
  const uint64_t a = Item(u"A", TCategory::kRootPayees);
  const uint64_t b = Item(u"B", TCategory::kRootPayees);
  Load(TCategory::kRootPayees, true);
  // Each case gives the focused row, the selection count and the expected ok, addChild, remove, up
  // and down, and edit is expected to match addChild. With no focus, nothing is enabled; the
  // placeholder allows only ok; A, the first row, cannot go up and B, the last, cannot go down;
  // two selected rows allow only ok and remove.
  struct Case {
    VTNode* focused;
    size_t selected;
    bool ok, addChild, remove, up, down;
  } cases[] = {
      {nullptr, 0, false, false, false, false, false},
      {Node(0), 1, true, false, false, false, false},  // the "none" row
      {Node(a), 1, true, true, true, false, true},
      {Node(b), 1, true, true, true, true, false},
      {Node(b), 2, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    const TCategoryTree::TButtons buttons = tree.ButtonStates(c.focused, c.selected);
    EXPECT_EQ(buttons.ok, c.ok);
    EXPECT_EQ(buttons.addChild, c.addChild);
    EXPECT_EQ(buttons.edit, c.addChild);
    EXPECT_EQ(buttons.remove, c.remove);
    EXPECT_EQ(buttons.up, c.up);
    EXPECT_EQ(buttons.down, c.down);
  }
}

TEST_F(CategoryTree, DropsOntoDraggedRowsTheirDescendantsOrNoneAreRefused) {
  const uint64_t car = Item(u"Car", TCategory::kRootExpense);
  const uint64_t fuel = Item(u"Fuel", car);
  const uint64_t rent = Item(u"Rent", TCategory::kRootExpense);
  Load(TCategory::kRootExpense, true);
  const std::vector<VTNode*> dragged{Node(car)};
  // A drop is refused onto the dragged row itself, its descendant Fuel and the placeholder. It is
  // allowed onto another row, or onto null for below the rows, which drops into the directory
  // root.
  EXPECT_FALSE(tree.CanDrop(Node(car), dragged));
  EXPECT_FALSE(tree.CanDrop(Node(fuel), dragged));
  EXPECT_FALSE(tree.CanDrop(Node(0), dragged));
  EXPECT_TRUE(tree.CanDrop(Node(rent), dragged));
  EXPECT_TRUE(tree.CanDrop(nullptr, dragged));
  EXPECT_EQ(tree.DropParent(Node(rent)), rent);
  EXPECT_EQ(tree.DropParent(nullptr), TCategory::kRootExpense);
  EXPECT_FALSE(tree.CanDrag(Node(0)));
  // ItemIds leaves out the placeholder row and keeps only real ids.
  EXPECT_EQ(tree.ItemIds({Node(0), Node(fuel)}), std::vector<uint64_t>{fuel});
}

TEST_F(CategoryTree, DamagedParentLinksShowEveryItemOnceWithoutLooping) {
  // Adds a category under an explicit id, so that parents can point at each other or at an id that
  // does not exist.
  auto raw = [&](const std::u16string& name, uint64_t parent, uint64_t id) {
    auto c = std::make_unique<TCategory>();
    c->name = name;
    c->parentId = parent;
    return build.Add(std::move(c), {}, id);
  };
  raw(u"Loop1", 9000000002, 9000000001);
  raw(u"Loop2", 9000000001, 9000000002);
  raw(u"Self", 9000000003, 9000000003);
  raw(u"Orphan", 8000000000, 9000000004);  // its parent is gone
  // Secret gets an access value under which user 5, made current below, does not see it, as the
  // payee shape shows.
  const uint64_t hidden = Item(u"Secret", TCategory::kRootPayees, {}, {7, 1, 0});
  Item(u"Visible", hidden);
  Item(u"Payee", TCategory::kRootPayees);
  db.SetCurrentUser(5);

  Load(TCategory::kRootIncomeAndExpense);
  // Each damaged item appears exactly once: the Loop1 and Loop2 cycle is cut with one nested under
  // the other, and both Self and Orphan, whose parent is missing, sit at the top.
  EXPECT_EQ(Shape(), "Loop1(Loop2),Orphan,Self");
  Load(TCategory::kRootPayees);
  EXPECT_EQ(Shape(), "Payee,Visible");  // below its hidden parent's directory
}

TEST_F(CategoryTree, DeletingAParentMovesChildrenAndReferencesUpInOneUndoStep) {
  const uint64_t car = Item(u"Car", TCategory::kRootExpense);
  const uint64_t fuel = Item(u"Fuel", car);
  const uint64_t diesel = Item(u"Diesel", fuel);
  const uint64_t account = build.Account(u"Cash");
  auto t = dalvo::testing::NewTransaction(account, 0, 10, 0, kToday);
  t->categoryId = fuel;
  const uint64_t spent = build.Add(std::move(t));
  Load(TCategory::kRootIncomeAndExpense);

  // Deleting Car and Fuel together moves Diesel past both to the expense root and sets the
  // transaction's category to 0, all in one delete undo step.
  EXPECT_TRUE(DeleteDirectoryItems(session, tree.ItemIds({Node(car), Node(fuel)})));
  tree.Fill(QString());
  EXPECT_EQ(Shape(), "Diesel");
  EXPECT_EQ(StoredItem(diesel)->parentId, TCategory::kRootExpense);
  const auto* moved = dalvo::testing::Stored<dalvo::TTransaction>(db, spent);
  EXPECT_EQ(moved->categoryId, 0u);
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoDelete));

  session.Undo();
  tree.Fill(QString());
  EXPECT_EQ(Shape(), "Car(Fuel(Diesel))");
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, spent)->categoryId, fuel);
  // A list holding only the placeholder row deletes nothing and returns false.
  EXPECT_FALSE(DeleteDirectoryItems(session, tree.ItemIds({Node(0)})));
}

TEST_F(CategoryTree, MovingToTheRootAndAddingSiblings) {
  const uint64_t salary = Item(u"Salary", TCategory::kRootIncome);
  const uint64_t bonus = Item(u"Bonus", salary);
  const uint64_t locked = Item(u"Locked", TCategory::kRootIncome, {}, {7, 0, 1});
  db.SetCurrentUser(5);
  // For a focused item, a new sibling gets that item's parent; with no focus or an unknown id, the
  // given fallback of 4 is used.
  EXPECT_EQ(ParentForNewItem(session, bonus, 4), salary);
  EXPECT_EQ(ParentForNewItem(session, 0, 4), 4u);
  EXPECT_EQ(ParentForNewItem(session, 123, 4), 4u);

  // The move skips Locked and the unknown id 123, yet succeeds for Salary and Bonus in one edit
  // undo step.
  EXPECT_TRUE(
      MoveDirectoryItems(session, {salary, bonus, locked, 123}, TCategory::kRootIncomeAndExpense));
  EXPECT_EQ(StoredItem(salary)->parentId, TCategory::kRootIncomeAndExpense);
  EXPECT_EQ(StoredItem(bonus)->parentId, TCategory::kRootIncomeAndExpense);
  EXPECT_EQ(StoredItem(locked)->parentId, TCategory::kRootIncome);  // read-only for user 5
  EXPECT_EQ(session.CanUndo(), uint32_t(dalvo::kUndoEdit));
  session.Undo();
  EXPECT_EQ(StoredItem(bonus)->parentId, salary);
  EXPECT_FALSE(MoveDirectoryItems(session, {123}, 4));
}

}  // namespace
