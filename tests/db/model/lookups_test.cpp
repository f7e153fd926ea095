/*
 * Checks the model's small lookups for the logged-in user: account currency and icon, category
 * icon, and whether one category lies under another. It also covers the branch of a category below
 * a stop item, account id sets, list transaction texts and custom field names. An id of 0, an
 * absent id and an entry hidden from the user all give the same empty answer. Walks up the parent
 * chain stop at a hidden, missing or repeating parent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;
using testing::NewTransaction;

// An expense tree Food > Groceries > Fruit > Apples, a payee, and an item
// hidden from user 7 between Hidden parent and Under hidden.
class LookupsTest : public ModelTest {
 protected:
  LookupsTest() {
    food = build.Category(u"Food", TCategory::kRootExpense);
    groceries = build.Category(u"Groceries", food);
    fruit = build.Category(u"Fruit", groceries);
    apples = build.Category(u"Apples", fruit);
    payee = build.Category(u"Shop", TCategory::kRootPayees);
    hiddenItem = build.Category(u"Hidden", food, Access{0, 1, 0});
    underHidden = build.Category(u"Under hidden", hiddenItem);
  }
  uint64_t food = 0, groceries = 0, fruit = 0, apples = 0, payee = 0;
  uint64_t hiddenItem = 0, underHidden = 0;
};

TEST_F(LookupsTest, IdZeroAnAbsentEntryAndAHiddenOneAnswerAlike) {
  auto account = std::make_unique<TAccount>();
  account->currencyId = 42;
  account->iconIndex = 5;
  const uint64_t hiddenAccount = build.Add(std::move(account), Access{0, 1, 0});
  auto category = std::make_unique<TCategory>();
  category->parentId = TCategory::kRootExpense;
  category->iconIndex = 6;
  const uint64_t hiddenCategory = build.Add(std::move(category), Access{3, 1, 0});
  EXPECT_EQ(db.GetAccountCurrency(hiddenAccount), 42u);  // the administrator sees it
  db.LogIn(7);

  struct Case {
    uint64_t account, category;
    const char* label;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "id 0"},
                                         {987654321, 987654321, "absent"},
                                         {hiddenAccount, hiddenCategory, "hidden"}}) {
    EXPECT_EQ(db.GetAccountCurrency(c.account), 0u) << c.label;
    EXPECT_EQ(db.GetAccountIcon(c.account), 0u) << c.label;
    EXPECT_EQ(db.GetCategoryIcon(c.category), 0u) << c.label;
    EXPECT_FALSE(db.IsCategoryWithin(TCategory::kRootExpense, c.category)) << c.label;
    EXPECT_EQ(db.GetCategoryBranch(c.category, 0), 0u) << c.label;
    // Each such account maps to currency 0, so its rate to account 0 is that of a same-currency
    // pair, 1.0.
    EXPECT_EQ(db.GetAccountsExchangeRate(c.account, 0), 1.0) << c.label;
  }
  EXPECT_EQ(db.TextOf(0), u"");
  EXPECT_EQ(db.TextOf(987654321), u"");
}

TEST_F(LookupsTest, AVisibleAccountAndCategoryAnswerTheirFields) {
  auto account = std::make_unique<TAccount>();
  account->currencyId = 42;
  account->iconIndex = 5;
  const uint64_t id = build.Add(std::move(account), Access{7, 1, 0});
  auto item = std::make_unique<TCategory>();
  item->iconIndex = 612;
  const uint64_t itemId = build.Add(std::move(item));
  db.LogIn(7);  // the owner sees his hidden account
  EXPECT_EQ(db.GetAccountCurrency(id), 42u);
  EXPECT_EQ(db.GetAccountIcon(id), 5u);
  EXPECT_EQ(db.GetCategoryIcon(itemId), 612u);
}

TEST_F(LookupsTest, AnItemLiesWithinItsAncestorsAndItsRoot) {
  struct Case {
    uint64_t ancestor, item;
    bool within;
    const char* label;
  };
  db.LogIn(7);
  const std::vector<Case> cases = {
      {apples, apples, true, "itself"},
      {0, 0, true, "0 in 0"},
      {424242, 424242, true, "an id naming nothing in itself"},
      {food, apples, true, "three levels up"},
      {TCategory::kRootExpense, apples, true, "the root"},
      {TCategory::kRootIncome, apples, false, "another root"},
      {TCategory::kRootPayees, payee, true, "a payee in its root"},
      {apples, food, false, "a child is no ancestor"},
      {groceries, payee, false, "another tree"},
      {food, underHidden, false, "through a hidden item"},
      {hiddenItem, underHidden, true, "the hidden item itself as ancestor"},
  };
  // Equality is checked before any lookup, so an item is within itself even when its id names
  // nothing or a hidden entry. For user 7, the walk up from underHidden stops at the hidden item
  // and never reaches food.
  for (const Case& c : cases)
    EXPECT_EQ(db.IsCategoryWithin(c.ancestor, c.item), c.within) << c.label;

  TFiltersList filter;
  EXPECT_FALSE(db.IsCategoryInList(filter, apples));
  filter = {payee, fruit};
  // A list matches an item that is listed or lies under a listed item, so fruit in the list covers
  // apples. An empty list matches nothing.
  EXPECT_TRUE(db.IsCategoryInList(filter, apples));
  EXPECT_TRUE(db.IsCategoryInList(filter, fruit));
  EXPECT_FALSE(db.IsCategoryInList(filter, groceries));
  filter = {apples};
  EXPECT_FALSE(db.IsCategoryInList(filter, fruit));  // only a child of it
}

TEST_F(LookupsTest, TheBranchIsTheItemJustBelowTheStop) {
  struct Case {
    uint64_t item, stop, branch;
    const char* label;
  };
  const std::vector<Case> cases = {
      {food, 0, food, "a top-level item"},
      {apples, 0, food, "a deep item"},
      {apples, food, groceries, "below a higher item"},
      {apples, fruit, apples, "the parent as stop"},
      {apples, apples, 0, "itself as stop"},
      {424242, 0, 0, "a missing item"},
  };
  // The walk climbs from the item to the child of the stop. When the stop is never met, as with 0,
  // it ends at the topmost item found, which is food here. It gives 0 when the item is the stop or
  // does not exist.
  for (const Case& c : cases) EXPECT_EQ(db.GetCategoryBranch(c.item, c.stop), c.branch) << c.label;

  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteEntry(kTableGeneral, fruit, true));  // no repair
  // With fruit deleted and apples not repaired, apples' parent cannot be found. Apples is then its
  // own topmost item, and food is no longer its ancestor.
  EXPECT_EQ(db.GetCategoryBranch(apples, 0), apples);
  EXPECT_FALSE(db.IsCategoryWithin(food, apples));
}

TEST_F(LookupsTest, ACycleOfParentsEndsTheWalks) {
  const uint64_t a = TCoreDB::NewId();
  const uint64_t b = TCoreDB::NewId();
  auto first = std::make_unique<TCategory>();
  first->parentId = b;
  build.Add(std::move(first), {}, a);
  auto second = std::make_unique<TCategory>();
  second->parentId = a;
  build.Add(std::move(second), {}, b);
  // a and b are each other's parent. The walk toward the root ends false instead of looping, and b
  // is found one step up. With no stop met the branch is 0, and with b as the stop it is a.
  EXPECT_FALSE(db.IsCategoryWithin(TCategory::kRootExpense, a));
  EXPECT_TRUE(db.IsCategoryWithin(b, a));
  EXPECT_EQ(db.GetCategoryBranch(a, 0), 0u);
  EXPECT_EQ(db.GetCategoryBranch(a, b), a);
}

TEST_F(LookupsTest, AccountIdsAreTheShownOnesOrAllTheUserSees) {
  const uint64_t shown = build.Account(u"Shown");
  auto off = std::make_unique<TAccount>();
  off->visible = 0;
  const uint64_t notShown = build.Add(std::move(off));
  build.Account(u"Not yours", 0, 0, Access{0, 1, 0});
  db.LogIn(7);
  // The set starts non-empty to show that GetAccountIds replaces its contents. False gives only
  // shown accounts and true adds those with visible 0; neither includes the account hidden from
  // user 7.
  std::set<uint64_t> ids{1, 2, 3};
  db.GetAccountIds(ids, false);
  EXPECT_EQ(ids, std::set<uint64_t>{shown});
  db.GetAccountIds(ids, true);
  EXPECT_EQ(ids, (std::set<uint64_t>{shown, notShown}));
}

TEST_F(LookupsTest, ListTextsLoadForStoredCopiesOnly) {
  auto stored = NewTransaction(0, 0, 1, 0, kToday);
  stored->description = u"stored";
  stored->AddTag(payee);
  build.Add(std::move(stored));
  TTransactions list;
  db.GetTransactionList(list);
  TTransaction planned;
  planned.plannedCopy = 1;
  planned.description = u"planned";
  list.push_back(planned);
  // Only the stored transaction gets its description and tags loaded; the planned copy keeps the
  // text it was given.
  db.LoadListTexts(list);
  EXPECT_EQ(list.front().description, u"stored");
  EXPECT_EQ(list.front().tagIds, std::vector<uint64_t>{payee});
  EXPECT_EQ(list.back().description, u"planned");
}

TEST_F(LookupsTest, CustomFieldNamesAreRenamedForGood) {
  const uint32_t kindBefore = db.CanUndo();
  db.SetCustomFieldName(1, u"Receipt");
  EXPECT_EQ(db.GetCustomFieldName(1), u"Receipt");
  const TTextSlot named = db.TextSlots()[1];
  EXPECT_NE(named.textId, 0u);
  EXPECT_EQ(db.TextOf(named.textId), u"Receipt");
  // Naming a custom field stores a text entry for the slot and leaves the undo state as it was.
  EXPECT_EQ(db.CanUndo(), kindBefore);

  db.SetCustomFieldName(1, u"");
  // Clearing the name empties the slot under a newer stamp and records its text entry as deleted.
  EXPECT_EQ(db.TextSlots()[1].textId, 0u);
  EXPECT_GT(db.TextSlots()[1].stamp, named.stamp);
  EXPECT_EQ(db.DeletedEntries().count(named.textId), 1u);
  EXPECT_EQ(db.GetCustomFieldName(1), u"");
  EXPECT_EQ(db.CanUndo(), kindBefore);

  db.SetCustomFieldName(4, u"the usual");  // the password hint slot
  EXPECT_EQ(db.GetCustomFieldName(4), u"the usual");
  // Slots beyond the five are ignored rather than written past the block.
  const TTextSlots slots = db.TextSlots();
  db.SetCustomFieldName(5, u"nowhere");
  EXPECT_EQ(db.TextSlots(), slots);
  EXPECT_EQ(db.GetCustomFieldName(5), u"");
}

}  // namespace
}  // namespace dalvo
