/*
 * Checks the order and contents of the currency, account group and category lists the model
 * returns. Each test builds its entries through the fixture's builder, stores sort orders for
 * users 0 and 7, then reads the lists back as one user or the other. It compares names and ids in
 * list order. The helper collects the names under one parent, so several roots can be checked side
 * by side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;

class OrderedListsTest : public ModelTest {
 protected:
  // Gives the names of parentId's children in the order GetCategories returns them. A failed read
  // is reported as a test failure, but the names gathered so far are still returned.
  std::vector<std::u16string> CategoryNames(uint64_t parentId) {
    TCategories list;
    EXPECT_TRUE(db.GetCategories(parentId, list));
    std::vector<std::u16string> names;
    for (const TCategory& c : list) names.push_back(c.name);
    return names;
  }
};

TEST_F(OrderedListsTest, TheWorldCurrenciesComeEnabledFirstThenByCodeUnits) {
  // Loads the built-in currency set; the count check below guards every fixed index that follows.
  build.BuiltInCurrencies();
  std::vector<TCurrency> all;
  ASSERT_TRUE(db.GetCurrencies(all, true));
  ASSERT_EQ(all.size(), 169u);

  struct Expected {
    size_t index;
    std::u16string name;
    std::u16string code;
  };
  // The first three entries are the enabled currencies, in name order; from index 3 the disabled
  // ones follow by code units. So "CFA Franc BCEAO" comes before "CFA franc BEAC" because 'F'
  // (0x46) < 'f' (0x66), and "Cuban convertible peso" comes before "Cuban peso" because 'c' < 'p'.
  for (const Expected& e : std::vector<Expected>{{0, u"British Pound", u"GBP"},
                                                 {1, u"Euro", u"EUR"},
                                                 {2, u"United States Dollar", u"USD"},
                                                 {3, u"Afghan afghani", u"AFN"},
                                                 {27, u"CFA Franc BCEAO", u"XOF"},
                                                 {28, u"CFA franc BEAC", u"XAF"},
                                                 {29, u"CFP franc", u"XPF"},
                                                 {30, u"Cambodian riel", u"KHR"},
                                                 {41, u"Cuban convertible peso", u"CUC"},
                                                 {42, u"Cuban peso", u"CUP"},
                                                 {163, u"Venezuelan Bolivar", u"VEB"},
                                                 {164, u"Venezuelan bolivar fuerte", u"VEF"},
                                                 {168, u"Zimbabwe dollar", u"ZWL"}}) {
    const TCurrency& c = all[e.index];
    EXPECT_EQ(c.name, e.name) << e.index;
    EXPECT_EQ(c.GetCode(), e.code) << e.index;
    EXPECT_EQ(c.symbol, e.code) << e.index;  // texts are loaded
    EXPECT_EQ(c.enabled, e.index < 3 ? 1 : 0) << e.index;
  }
  EXPECT_EQ(all[0].header.id, StandardCurrencyId(2));
  // The check starts at 4, so it compares each neighbouring pair from index 3 on. The pair at
  // indexes 2 and 3 is skipped because enabled entries lead whatever their names. The strict
  // less-than also shows that no two disabled names are equal.
  for (size_t i = 4; i < all.size(); ++i) {
    EXPECT_LT(all[i - 1].name.compare(all[i].name), 0) << i;
  }

  // The vector starts with one element, so a size of 3 rather than 4 proves GetCurrencies clears
  // its output instead of appending to it.
  std::vector<TCurrency> shown{TCurrency()};  // emptied first
  ASSERT_TRUE(db.GetCurrencies(shown, false));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].name, u"British Pound");
  EXPECT_EQ(shown[1].name, u"Euro");
  EXPECT_EQ(shown[2].name, u"United States Dollar");
}

TEST_F(OrderedListsTest, WithoutAnyCurrencyToShowAPlaceholderStandsIn) {
  auto expectPlaceholder = [&](bool all) {
    std::vector<TCurrency> list;
    ASSERT_TRUE(db.GetCurrencies(list, all));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].header.id, 0u);
    EXPECT_EQ(list[0].name, u"<none>");
    EXPECT_EQ(list[0].enabled, 1);
    EXPECT_EQ(list[0].decimalPlaces, 2);
    EXPECT_TRUE(list[0].symbol.empty());
  };
  expectPlaceholder(false);
  expectPlaceholder(true);

  build.Currency(u"XXX", u"Disabled", 0);
  auto notYours = std::make_unique<TCurrency>();
  notYours->name = u"Not yours";
  build.Add(std::move(notYours), Access{0, 1, 0});
  db.LogIn(7);
  // User 7 sees only the disabled currency, so the enabled-only query falls back to the
  // placeholder. The all query below returns the real currency and no placeholder.
  expectPlaceholder(false);  // only a disabled one is visible
  std::vector<TCurrency> list;
  db.GetCurrencies(list, true);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, u"Disabled");

  // User 0 sees both. "Not yours" leads only because it is enabled, even though "D" < "N".
  db.LogIn(0);
  db.GetCurrencies(list, true);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, u"Not yours");  // enabled before disabled, whatever the name
  EXPECT_EQ(list[1].name, u"Disabled");
}

// Groups are listed by the position stored for the logged-in user; a group with no stored order
// counts as position 0.
TEST_F(OrderedListsTest, AccountGroupsComeInTheUsersOrderWithTheirTexts) {
  const uint64_t g5 = build.Group(u"Five");
  const uint64_t g3 = build.Group(u"Three");
  const uint64_t g9 = build.Group(u"Nine");
  const uint64_t hidden = build.Group(u"Secret", Access{0, 1, 0});
  build.SortOrder(0, g5, 5);
  build.SortOrder(0, g3, 3, 1);
  // -1 is kept as an int32_t but compared unsigned as 4294967295, so Nine ends up after Five (5).
  build.SortOrder(0, g9, -1);  // unsigned: after every other position
  // User 7's order is kept apart from user 0's and does not move Nine in the list user 0 reads.
  build.SortOrder(7, g9, 1);

  std::vector<TAccGroup> groups;
  ASSERT_TRUE(db.GetAccountGroups(groups));
  ASSERT_EQ(groups.size(), 4u);
  // The hidden group is visible to user 0 and has no order, so its position 0 puts it ahead of
  // Three (3).
  EXPECT_EQ(groups[0].header.id, hidden);  // no order stored: position 0
  EXPECT_EQ(groups[1].name, u"Three");
  EXPECT_EQ(groups[1].expanded, 1);
  EXPECT_EQ(groups[2].name, u"Five");
  EXPECT_EQ(groups[3].name, u"Nine");

  db.LogIn(7);
  ASSERT_TRUE(db.GetAccountGroups(groups));
  // User 7 cannot see the hidden group. Five and Three have no order for user 7 and tie at 0,
  // ahead of Nine at 1.
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, u"Five");  // user 7 has no order for it: 0
  EXPECT_EQ(groups[1].name, u"Three");
  EXPECT_EQ(groups[2].name, u"Nine");
}

// The income root and the expense root each also list the items of the both-kind root. Items
// hidden from the logged-in user are left out.
TEST_F(OrderedListsTest, TheIncomeAndExpenseRootsShareTheirBothKindItems) {
  build.Category(u"Salary", TCategory::kRootIncome);
  build.Category(u"Rent", TCategory::kRootExpense);
  build.Category(u"Gifts", TCategory::kRootIncomeAndExpense);
  const uint64_t bonus = build.Category(u"Bonus", TCategory::kRootIncome);
  build.Category(u"Extra", bonus);
  build.Category(u"Alice", TCategory::kRootFamilyMembers);
  build.Category(u"Hidden", TCategory::kRootExpense, Access{0, 1, 0});
  db.LogIn(7);

  using Names = std::vector<std::u16string>;
  // The combined root merges the children of all three kinds, here in name order. Hidden is absent
  // because user 7 is logged in, and Extra is absent because its parent is Bonus, not a root.
  EXPECT_EQ(CategoryNames(TCategory::kRootIncomeAndExpense),
            (Names{u"Bonus", u"Gifts", u"Rent", u"Salary"}));
  EXPECT_EQ(CategoryNames(TCategory::kRootIncome), (Names{u"Bonus", u"Gifts", u"Salary"}));
  EXPECT_EQ(CategoryNames(TCategory::kRootExpense), (Names{u"Gifts", u"Rent"}));
  EXPECT_EQ(CategoryNames(TCategory::kRootFamilyMembers), (Names{u"Alice"}));
  EXPECT_EQ(CategoryNames(TCategory::kRootTags), Names{});
  EXPECT_EQ(CategoryNames(bonus), (Names{u"Extra"}));
  // 12345 is not a stored id; the helper still expects GetCategories to succeed, with an empty
  // list.
  EXPECT_EQ(CategoryNames(12345), Names{});
}

// The tie-breaks are traced here: the stored position first, then the name by UTF-16 code units,
// then the id.
TEST_F(OrderedListsTest, CategoriesGoByPositionThenNameThenAscendingId) {
  const uint64_t root = TCategory::kRootPayees;
  const uint64_t second = build.Category(u"Second", root);
  const uint64_t last = build.Category(u"Last", root);
  const uint64_t tenth = build.Category(u"Tenth", root);
  const uint64_t twinA = build.Category(u"Twin", root);
  // The names test code-unit order: the empty name first, "Car" as a prefix of "Car insurance",
  // capitals before "apple", and É (U+00C9) after every ASCII letter.
  for (const char16_t* name : {u"apple", u"Car insurance", u"Zoo", u"Car", u"", u"\u00C9clair"}) {
    build.Category(name, root);
  }
  const uint64_t twinB = build.Category(u"Twin", root);
  build.SortOrder(0, second, 2);
  build.SortOrder(0, tenth, 10);
  // Read as unsigned, -1 is the largest position, so Last follows Tenth (10).
  build.SortOrder(0, last, -1);

  TCategories list;
  ASSERT_TRUE(db.GetCategories(root, list));
  std::vector<std::u16string> names;
  std::vector<uint64_t> ids;
  for (const TCategory& c : list) {
    names.push_back(c.name);
    ids.push_back(c.header.id);
  }
  // The eight items without an order share position 0 and go by name. Second (2), Tenth (10) and
  // Last (0xFFFFFFFF) follow.
  EXPECT_EQ(names,
            (std::vector<std::u16string>{u"", u"Car", u"Car insurance", u"Twin", u"Twin", u"Zoo",
                                         u"apple", u"\u00C9clair", u"Second", u"Tenth", u"Last"}));
  // The two Twins differ only in their ids; twinA, added earlier, must come first.
  EXPECT_EQ(ids[3], twinA);
  EXPECT_EQ(ids[4], twinB);
}

}  // namespace
}  // namespace dalvo
