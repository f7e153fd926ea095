/*
 * Tests the Get...List methods, which fill a caller's list with copies of one class's entries,
 * together with ReplaceCategoryId and the store's version counters. The fixture stores one entry
 * of each listed class with a twin added under kHidden, plus a transaction that user 7 can see.
 * Tests log in as 7 or as the administrator 0 to compare what each sees. Copies carry text ids but
 * get texts only when asked, and the last test checks which counter each kind of change moves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;
using testing::NewTransaction;

// Collects ids in list order, so a comparison checks order as well as content.
template <class List>
std::vector<uint64_t> IdsOf(const List& list) {
  std::vector<uint64_t> ids;
  for (const auto& entry : list) ids.push_back(entry.header.id);
  return ids;
}

// One entry of every listed class, plus one of each hidden from user 7.
class EntryListsTest : public ModelTest {
 protected:
  EntryListsTest() {
    tag = build.Category(u"Holiday", TCategory::kRootTags);
    auto t = NewTransaction(0, 0, 1, 0, kToday);
    t->description = u"Taxi";
    t->AddTag(tag);
    transaction = build.Add(std::move(t));
    hiddenTransaction = build.Add(NewTransaction(0, 0, 1, 0, kToday), kHidden);
    // User 7 is expected to see this entry, but not hiddenTransaction.
    ownTransaction = build.Add(NewTransaction(0, 0, 1, 0, kToday), Access{7, 1, 0});
    schedule = build.Add(std::make_unique<TScheduledTransaction>());
    hiddenSchedule = build.Add(std::make_unique<TScheduledTransaction>(), kHidden);
    auto e = std::make_unique<TEvent>();
    e->description = u"Dentist";
    event = build.Add(std::move(e));
    build.Add(std::make_unique<TEvent>(), kHidden);
    scheduledEvent = build.Add(std::make_unique<TScheduledEvent>());
    build.Add(std::make_unique<TScheduledEvent>(), kHidden);
    auto l = std::make_unique<TLoan>();
    l->name = u"Car loan";
    loan = build.Add(std::move(l));
    build.Add(std::make_unique<TLoan>(), kHidden);
    auto b = std::make_unique<TBudget>();
    b->name = u"Food";
    b->interval = kIntervalMonth;
    budget = build.Add(std::move(b));
    build.Add(std::make_unique<TBudget>(), kHidden);
  }

  static constexpr Access kHidden{0, 1, 0};
  uint64_t tag = 0, transaction = 0, hiddenTransaction = 0, ownTransaction = 0;
  uint64_t schedule = 0, hiddenSchedule = 0, event = 0, scheduledEvent = 0, loan = 0, budget = 0;
};

// User 7 gets only the entries visible to that user, while the administrator gets all of them in
// the order they were added. Each list holds only its own class.
TEST_F(EntryListsTest, EachListHoldsItsOwnClassAndOnlyWhatTheUserSees) {
  TTransactions transactions;
  TScheduledTransactions schedules;
  TEvents events;
  TScheduledEvents scheduledEvents;
  TLoans loans;
  TBudgets budgets;
  db.LogIn(7);
  EXPECT_TRUE(db.GetTransactionList(transactions));
  EXPECT_EQ(IdsOf(transactions), (std::vector<uint64_t>{transaction, ownTransaction}));
  EXPECT_TRUE(db.GetScheduledTransactionList(schedules));
  EXPECT_EQ(IdsOf(schedules), std::vector<uint64_t>{schedule});
  EXPECT_TRUE(db.GetEventList(events));
  EXPECT_EQ(IdsOf(events), std::vector<uint64_t>{event});
  EXPECT_TRUE(db.GetScheduledEventList(scheduledEvents));
  EXPECT_EQ(IdsOf(scheduledEvents), std::vector<uint64_t>{scheduledEvent});
  EXPECT_TRUE(db.GetLoanList(loans));
  EXPECT_EQ(IdsOf(loans), std::vector<uint64_t>{loan});
  EXPECT_TRUE(db.GetBudgetList(budgets));
  EXPECT_EQ(IdsOf(budgets), std::vector<uint64_t>{budget});

  db.LogIn(0);  // the administrator gets every entry
  db.GetTransactionList(transactions);
  EXPECT_EQ(IdsOf(transactions),
            (std::vector<uint64_t>{transaction, hiddenTransaction, ownTransaction}));
  db.GetScheduledTransactionList(schedules);
  EXPECT_EQ(IdsOf(schedules), (std::vector<uint64_t>{schedule, hiddenSchedule}));
  db.GetLoanList(loans);
  EXPECT_EQ(loans.size(), 2u);
}

// Default copies carry descriptionId but no text and no tags, and editing a copy leaves the store
// alone. Passing true loads texts and tags; for budgets it also fills history and forecast.
TEST_F(EntryListsTest, CopiesComeWithoutTextsUnlessAskedAndNeverShareWithTheStore) {
  TTransactions transactions;
  db.GetTransactionList(transactions);
  TTransaction& bare = transactions.front();
  EXPECT_NE(bare.descriptionId, 0u);
  EXPECT_TRUE(bare.description.empty());
  EXPECT_TRUE(bare.tagIds.empty());
  bare.amountPaid = 99;
  EXPECT_EQ(testing::Stored<TTransaction>(db, transaction)->amountPaid, 1);

  db.GetTransactionList(transactions, true);
  EXPECT_EQ(transactions.front().description, u"Taxi");
  EXPECT_EQ(transactions.front().tagIds, std::vector<uint64_t>{tag});
  TEvents events;
  db.GetEventList(events, true);
  EXPECT_EQ(events.front().description, u"Dentist");
  TLoans loans;
  db.GetLoanList(loans, true);
  EXPECT_EQ(loans.front().name, u"Car loan");
  TBudgets budgets;
  db.GetBudgetList(budgets);
  EXPECT_TRUE(budgets.front().name.empty());
  EXPECT_TRUE(budgets.front().history.empty());
  db.GetBudgetList(budgets, true);
  EXPECT_EQ(budgets.front().name, u"Food");
  EXPECT_FALSE(budgets.front().history.empty());
  EXPECT_FALSE(budgets.front().forecast.empty());
}

// Calling an empty store on a list that already holds entries returns true and leaves the list
// empty. The categories list is pre-sized to 3 to show the same thing.
TEST_F(EntryListsTest, AnEmptyTableEmptiesTheCallersList) {
  testing::TestDalvoDB empty;
  TTransactions transactions;
  db.GetTransactionList(transactions);
  ASSERT_FALSE(transactions.empty());
  EXPECT_TRUE(empty.GetTransactionList(transactions));
  EXPECT_TRUE(transactions.empty());
  TCategories categories(3);
  EXPECT_TRUE(empty.GetCategoryList(categories));
  EXPECT_TRUE(categories.empty());
}

// Slots are tried in the order category, family member, payee, project, and only the first match
// is replaced. For example, {5, 2, 5, 4} with 5 to 6 becomes {6, 2, 5, 4}. The return value says
// whether any slot matched, and a new id of 0 is accepted.
TEST(ReplaceCategoryIdTest, OnlyTheFirstMatchingSlotChanges) {
  struct Case {
    uint64_t ids[4];
    uint64_t oldId, newId;
    bool replaced;
    uint64_t expected[4];
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4}, 3, 9, true, {1, 2, 9, 4}},  {{1, 2, 3, 4}, 1, 0, true, {0, 2, 3, 4}},
      {{1, 2, 3, 4}, 4, 8, true, {1, 2, 3, 8}},  {{5, 2, 5, 4}, 5, 6, true, {6, 2, 5, 4}},
      {{1, 2, 3, 4}, 7, 9, false, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    TTransaction t;
    t.categoryId = c.ids[0];
    t.familyMemberId = c.ids[1];
    t.payeeId = c.ids[2];
    t.projectId = c.ids[3];
    EXPECT_EQ(TDalvoDB::ReplaceCategoryId(c.oldId, c.newId, t), c.replaced) << c.oldId;
    EXPECT_EQ(t.categoryId, c.expected[0]) << c.oldId;
    EXPECT_EQ(t.familyMemberId, c.expected[1]) << c.oldId;
    EXPECT_EQ(t.payeeId, c.expected[2]) << c.oldId;
    EXPECT_EQ(t.projectId, c.expected[3]) << c.oldId;
  }
}

// What is built from the directories (filter menus) is kept while the
// directory version stands: it must move with every change of a directory,
// an account, a user or a sort order, and with nothing a transaction does.
// What lists build from transactions and everything else (names,
// currencies, rates, access) keeps the rows of unchanged transactions while
// the count of changes outside transactions stands: it must move with every
// change outside the transaction table, and with nothing a transaction does.
TEST_F(ModelTest, VersionsMoveWithWhatTheyCountAndNotWithTransactions) {
  // The cases run in sequence on one store, so each sees the effects of the earlier ones.
  // ChangeCount must move in every case.
  const uint64_t cash = build.Account(u"Cash");
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t paid = build.Add(NewTransaction(cash, 0, 5, 0, kToday));
  // The undo case later runs while this edit step is open.
  db.NewUndoStep(kUndoEdit);
  // Storing with id 0 gives a new text record. The in-place case later rewrites this same record
  // through its id.
  const uint64_t note = db.StoreText(0, u"Weekly shop");
  const struct {
    const char* change;
    std::function<void()> make;
    bool directories;
    bool outsideTransactions;
  } cases[] = {
      {"a transaction added", [&] { build.Add(NewTransaction(cash, 0, 7, 0, kToday)); }, false,
       false},
      {"a transaction edited",
       [&] {
         auto edited = std::make_unique<TTransaction>(*testing::Stored<TTransaction>(db, paid));
         edited->amountPaid = 9;
         ASSERT_TRUE(db.UpdateEntry(std::move(edited)));
       },
       false, false},
      {"a transaction changed in place",
       [&] { db.MarkEntryChanged(TTransaction::kTableIndex, paid); }, false, false},
      {"a text changed in place", [&] { db.StoreText(note, u"Monthly shop"); }, false, false},
      {"a transaction deleted",
       [&] { ASSERT_TRUE(db.DeleteEntry(TTransaction::kTableIndex, paid, true)); }, false, false},
      {"a category added", [&] { build.Category(u"Rent", TCategory::kRootExpense); }, true, true},
      {"a category renamed",
       [&] {
         auto renamed = std::make_unique<TCategory>(*testing::Stored<TCategory>(db, food));
         renamed->name = u"Groceries";
         ASSERT_TRUE(db.UpdateEntry(std::move(renamed)));
       },
       true, true},
      {"a category changed in place", [&] { db.MarkEntryChanged(TCategory::kTableIndex, food); },
       false, true},
      {"an account added", [&] { build.Account(u"Bank"); }, true, true},
      {"a sort order added", [&] { build.SortOrder(0, food, 3); }, true, true},
      {"undo", [&] { db.Undo(); }, true, true},
      {"reset", [&] { db.Reset(true, true, true, true); }, true, true},
      {"clear", [&] { db.Clear(); }, true, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.change);
    // Each counter is read right before its case, so every expectation judges that one change
    // alone.
    const uint64_t directories = db.DirectoryVersion();
    const uint64_t outside = db.ChangeCountOutsideTransactions();
    const uint64_t all = db.ChangeCount();
    each.make();
    EXPECT_NE(db.ChangeCount(), all);
    EXPECT_EQ(db.DirectoryVersion() != directories, each.directories);
    EXPECT_EQ(db.ChangeCountOutsideTransactions() != outside, each.outsideTransactions);
  }
}

}  // namespace
}  // namespace dalvo
