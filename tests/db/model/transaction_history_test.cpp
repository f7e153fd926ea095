/*
 * Checks the order SortTransactionHistory gives a history list, and what GetTransactionHistory
 * writes into its two output lists. The sort orders categories by their position and, within one
 * category, descriptions by UTF-16 code units. It keeps equal records in input order and leaves
 * each element at its address. The fixture opens two accounts, Cash and Bank, and Run passes a
 * maximum count plus category, source and target filters to the database. The database then
 * replaces the history list, one record per distinct description, and the template list, which it
 * fills from schedules.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::Tx;

// Builds a record holding only the fields the sort reads, plus an id to follow the record through
// the sort.
TransactionHistory Record(uint64_t categoryId, uint32_t position, std::u16string description,
                          uint64_t entryId = 0) {
  TransactionHistory r;
  r.categoryId = categoryId;
  r.categoryPosition = position;
  r.description = std::move(description);
  r.entryId = entryId;
  return r;
}

// The descriptions of a list in its order, so whole orders can be compared at once.
std::vector<std::u16string> Descriptions(const TTransactionHistoryList& list) {
  std::vector<std::u16string> texts;
  for (const TransactionHistory& r : list) texts.push_back(r.description);
  return texts;
}

TEST(TransactionHistoryOrderTest, OneCategoryByCodeUnitsCategoriesByPosition) {
  struct Case {
    const char* label;
    TTransactionHistoryList input;
    std::vector<std::u16string> sorted;
  };
  // Code-unit order puts 'R' (0x52) before 'r' (0x72) and 'Z' (0x5A) before 'a' (0x61). U+1F600 is
  // stored as the surrogate pair D83D DE00, whose first unit lies below E000, so it sorts first
  // although its code point is larger.
  const std::vector<Case> cases = {
      {"empty", {}, {}},
      {"one", {Record(1, 1, u"x")}, {u"x"}},
      {"capitals first", {Record(1, 1, u"rent"), Record(1, 1, u"Rent")}, {u"Rent", u"rent"}},
      {"Zoo before apple", {Record(1, 1, u"apple"), Record(1, 1, u"Zoo")}, {u"Zoo", u"apple"}},
      {"a prefix first", {Record(1, 1, u"Carwash"), Record(1, 1, u"Car")}, {u"Car", u"Carwash"}},
      {"surrogates before the private use area",
       {Record(1, 1, u"\uE000"), Record(1, 1, u"\U0001F600")},
       {u"\U0001F600", u"\uE000"}},
      {"positions, not descriptions, across categories",
       {Record(2, 2, u"Apple"), Record(1, 1, u"Zebra"), Record(0, 0, u"Nothing")},
       {u"Nothing", u"Zebra", u"Apple"}},
      // Two categories sharing a position are not ordered against each other:
      // the merge decides, and it only moves a later record ahead when it
      // goes strictly before.
      {"two categories at one position",
       {Record(1, 1, u"b"), Record(2, 1, u"a"), Record(1, 1, u"a")},
       {u"a", u"b", u"a"}},
  };
  // Each case sorts its own copy, leaving the table untouched.
  for (const Case& c : cases) {
    TTransactionHistoryList list = c.input;
    SortTransactionHistory(list);
    EXPECT_EQ(Descriptions(list), c.sorted) << c.label;
  }
}

TEST(TransactionHistoryOrderTest, EqualRecordsKeepTheirOrderAndElementsTheirAddresses) {
  TTransactionHistoryList list;
  // Record i has category i % 3 at position 3 - i % 3, so category 2 sits at position 1 and
  // category 0 at position 3. Descriptions alternate A and B, and the id i marks input order.
  for (uint64_t i = 0; i < 50; ++i) {
    list.push_back(Record(i % 3, static_cast<uint32_t>(3 - i % 3), i % 2 ? u"B" : u"A", i));
  }
  // Keep the first element's address to show that the sort relinks elements rather than moving
  // records between them.
  const TransactionHistory* firstElement = &list.front();
  const uint64_t firstId = list.front().entryId;
  SortTransactionHistory(list);
  EXPECT_EQ(firstElement->entryId, firstId);
  const TransactionHistory* previous = nullptr;
  // Within one category and one description, ids must still rise, which shows that equal records
  // keep their input order.
  for (const TransactionHistory& r : list) {
    if (previous && previous->categoryId == r.categoryId &&
        previous->description == r.description) {
      EXPECT_LT(previous->entryId, r.entryId);
    }
    previous = &r;
  }
  EXPECT_EQ(list.front().categoryId, 2u);  // position 1
}

class TransactionHistoryTest : public testing::QueryTest {
 protected:
  TransactionHistoryTest() {
    cash = build.Account(u"Cash");
    bank = build.Account(u"Bank");
  }

  // Both lists are passed in and overwritten. A maxCount of 0 means no maximum, as the tests below
  // use it.
  void Run(uint32_t maxCount, uint64_t category = 0, uint64_t source = 0, uint64_t target = 0) {
    db.GetTransactionHistory(history, templates, maxCount, category, source, target);
  }

  uint64_t cash = 0;
  uint64_t bank = 0;
  TTransactionHistoryList history;
  TTransactionHistoryList templates;
};

TEST_F(TransactionHistoryTest, AnEmptyDatabaseGivesEmptyLists) {
  // Stale records placed beforehand must be cleared, not appended to.
  history.push_back(Record(0, 0, u"old"));
  templates.push_back(Record(0, 0, u"old"));
  Run(24);
  EXPECT_TRUE(history.empty());
  EXPECT_TRUE(templates.empty());
}

TEST_F(TransactionHistoryTest, WithAMaximumTheNewestDaysComeFirstAndEachDescriptionOnce) {
  // Thirty transactions of one description; the latest day holds two.
  uint64_t newest = 0;
  for (int i = 0; i < 30; ++i) {
    // Days step by two: i = 0 and 1 fall on today - 30, and i = 28 and 29 on today - 2. So the
    // latest day holds two rows, and newest ends as the id of i = 29, the greater of the two.
    const uint64_t id = Add(Tx().From(cash, 1).On(kToday - 30 + i / 2 * 2).Description(u"Rent"));
    if (i >= 28) newest = id;
  }
  // Older distinct descriptions, one per day, and some that never count.
  for (int i = 0; i < 40; ++i) {
    // Descriptions run Daa, Dba and onward, the i-th on day today - 100 - i. So i = 22 gives Dwa
    // on day -122 and i = 23 gives Dxa on day -123.
    Add(Tx().From(cash, 1)
            .On(kToday - 100 - i)
            .Description(std::u16string{u'D', static_cast<char16_t>(u'a' + i % 26),
                                        static_cast<char16_t>(u'a' + i / 26)}));
  }
  Add(Tx().From(cash, 1).On(kToday + 1));                       // no description
  Add(Tx().To(cash, 1).On(kToday + 1).Description(u"Salary"));  // an income

  Run(24, 0, cash, 0);  // expenses only
  ASSERT_EQ(history.size(), 24u);
  int rent = 0;
  for (const TransactionHistory& r : history) {
    if (r.description == u"Rent") {
      ++rent;
      // Of the two Rent rows on the latest day, the one with the greater id is kept.
      EXPECT_EQ(r.entryId, newest);
    }
    EXPECT_NE(r.description, u"Salary");
  }
  EXPECT_EQ(rent, 1);
  // With Rent, the 23 newest other descriptions: days -100 to -122.
  auto has = [&](const std::u16string& d) {
    for (const TransactionHistory& r : history) {
      if (r.description == d) return true;
    }
    return false;
  };
  EXPECT_TRUE(has(u"Dwa"));   // day -122
  EXPECT_FALSE(has(u"Dxa"));  // day -123
}

TEST_F(TransactionHistoryTest, AWalkThroughThousandsOfRepeatsStillEndsOnTheNewestOthers) {
  // Older transactions with distinct descriptions, the older the higher
  // their number; thousands of newer ones share two descriptions.
  for (int i = 0; i < 40; ++i) {
    Add(Tx().From(cash, 1)
            .On(kToday - 1000 - i)
            .Description(std::u16string{u'C', static_cast<char16_t>(u'A' + i)}));
  }
  for (int i = 0; i < 5000; ++i) {
    // Days today - i / 10 span 0 to -499 with ten rows each, all newer than every C row.
    Add(Tx().From(cash, 1).On(kToday - i / 10).Description(i % 2 ? u"Odd" : u"Even"));
  }
  Run(24);
  std::vector<std::u16string> expected = {u"Even", u"Odd"};
  // The 22 newest C descriptions are CA to CV. No record has a category, so the list comes out in
  // code-unit order, which sorting the expectation reproduces.
  for (int i = 0; i < 22; ++i) {
    expected.push_back(std::u16string{u'C', static_cast<char16_t>(u'A' + i)});
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Descriptions(history), expected);
}

TEST_F(TransactionHistoryTest, WithoutAMaximumTheGreatestIdWinsWhateverItsDay) {
  Add(Tx().From(cash, 1).On(kToday).Description(u"Rent"));
  const uint64_t later = Add(Tx().From(cash, 1).On(kToday - 50).Description(u"Rent"));
  Add(Tx().From(cash, 1).Description(u"rent"));
  Add(Tx().From(cash, 1).Description(u"Rent "));
  // With no maximum, the later-added Rent wins although it is dated 50 days earlier. "rent" and
  // "Rent " stay separate because matching is exact, and "Rent" precedes "Rent " as its prefix.
  Run(0);
  EXPECT_EQ(Descriptions(history), (std::vector<std::u16string>{u"Rent", u"Rent ", u"rent"}));
  EXPECT_EQ(history.front().entryId, later);
}

TEST_F(TransactionHistoryTest, KindAndCategoryFiltersChooseTheTransactions) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t bread = build.Category(u"Bread", food);
  // Bread sits under Food, so the Food filter below still finds this row.
  Add(Tx().From(cash, 1).Category(bread).Description(u"Expense"));
  Add(Tx().To(cash, 1).Description(u"Income"));
  Add(Tx().From(cash, 1).To(bank, 1).Description(u"Transfer"));
  Add(Tx().Description(u"Nothing"));

  struct Case {
    uint64_t category, source, target;
    std::vector<std::u16string> descriptions;
  };
  const std::vector<Case> cases = {
      // Position 0 for all: categories mix, by description.
      {0, 0, 0, {u"Expense", u"Income", u"Nothing", u"Transfer"}},
      {0, 5, 0, {u"Expense"}},
      {0, 0, 5, {u"Income"}},
      {0, 5, 6, {u"Transfer"}},
      {food, 0, 0, {u"Expense"}},
  };
  for (const Case& c : cases) {
    // The nonzero source and target values of each case choose a kind: a source alone keeps the
    // expense, a target alone the income, and both the transfer.
    Run(24, c.category, c.source, c.target);
    EXPECT_EQ(Descriptions(history), c.descriptions) << c.source << " " << c.target;
  }
}

TEST_F(TransactionHistoryTest, RecordsCarryTheirCategoryAndComeInTheUsersOrder) {
  const uint64_t second = build.Category(u"Second", TCategory::kRootExpense);
  const uint64_t first = build.Category(u"First", TCategory::kRootExpense);
  // Hidden is made with restricted access, yet its row still appears below, ordered by description
  // after Odd.
  const uint64_t hidden = build.Category(u"Hidden", TCategory::kRootExpense, Access{7, 1, 0});
  db.LogIn(5);
  // User 5 places First at 1 and Second at 2, the reverse of creation order, so Zebra comes before
  // Apple against the alphabet.
  db.SetSortOrder(first, 1, 0);
  db.SetSortOrder(second, 2, 0);
  Add(Tx().From(cash, 1).Category(second).Description(u"Apple"));
  Add(Tx().From(cash, 1).Category(first).Description(u"Zebra"));
  Add(Tx().From(cash, 1).Category(hidden).Description(u"Secret"));
  Add(Tx().From(cash, 1).Category(cash).Description(u"Odd"));  // not a category

  Run(0);
  EXPECT_EQ(Descriptions(history),
            (std::vector<std::u16string>{u"Odd", u"Secret", u"Zebra", u"Apple"}));
  const TransactionHistory& zebra = *std::next(history.begin(), 2);
  EXPECT_EQ(zebra.categoryId, first);
  EXPECT_EQ(zebra.categoryName, u"First");
  EXPECT_EQ(zebra.categoryPosition, 1u);
  // Odd's category is an account, so the record reports no category: id 0 and an empty name.
  EXPECT_EQ(history.front().categoryId, 0u);
  EXPECT_TRUE(history.front().categoryName.empty());
}

TEST_F(TransactionHistoryTest, EveryScheduleOfTheKindIsATemplate) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  TScheduleRule none;
  none.kind = TScheduleRule::kNone;
  const uint64_t a = AddSchedule(none, Tx().From(cash, 1).Description(u"Gym"));
  // A daily schedule whose end lies in the past still yields a template.
  TScheduleRule ended = EveryDays(kToday - 30, 1);
  ended.hasEnd = 1;
  ended.lastDay = ADate(kToday - 20);
  const uint64_t b = AddSchedule(ended, Tx().From(cash, 2).Description(u"Gym"));
  AddSchedule(none, Tx().To(cash, 1).Description(u"Salary"));
  AddSchedule(none, Tx().From(cash, 1));  // no description

  // Neither the maximum of 1 nor the Food filter limits the templates. Both Gym schedules come
  // back in the order added, despite sharing a description, while the income and the schedule
  // without description drop out.
  Run(1, food, cash, 0);
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates.front().entryId, a);
  EXPECT_EQ(templates.back().entryId, b);
}

}  // namespace
}  // namespace dalvo
