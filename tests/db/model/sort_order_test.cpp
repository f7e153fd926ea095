/*
 * Tests the sort-order store and the entry factory. GetSortOrder returns the logged-in user's
 * entry with the lowest id. SetSortOrder adds one entry per user, then updates it in place and
 * deletes duplicates, outside the undo history. The account list then sorts by each user's
 * positions. Read passes the sentinels -7 and 9, so an item with no order shows up as those values
 * unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::ModelTest;

class SortOrderTest : public ModelTest {
 protected:
  // The TSortOrder entries of the store, ascending id.
  std::vector<TSortOrder> Orders() {
    TSortOrders list;
    db.GetSortOrderList(list);
    return {list.begin(), list.end()};
  }
  // GetSortOrder writes through position and expanded only when it finds an order; otherwise the
  // sentinels come back unchanged.
  std::pair<int32_t, uint8_t> Read(uint64_t itemId, int32_t position = -7, uint8_t expanded = 9) {
    db.GetSortOrder(itemId, position, expanded);
    return {position, expanded};
  }
};

TEST_F(SortOrderTest, TheFactoryMakesTheSixteenClassesAndNothingElse) {
  // Codes outside the two ranges give nullptr, including 0 and the largest uint32_t.
  for (uint32_t code : {0u, 1u, 10u, 99u, 112u, 199u, 204u, 0xFFFFFFFFu}) {
    EXPECT_EQ(db.CreateEntry(code), nullptr) << code;
  }
  // Sixteen codes: 100 to 111 and 200 to 203. Each new entry must carry its code, with id, stamp
  // and owner all 0.
  const std::vector<uint32_t> codes = {100, 101, 102, 103, 104, 105, 106, 107,
                                       108, 109, 110, 111, 200, 201, 202, 203};
  for (uint32_t code : codes) {
    TEntryPtr entry = db.CreateEntry(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(entry->header.typeCode, code);
    EXPECT_EQ(entry->header.id, 0u);
    EXPECT_EQ(entry->header.stamp, 0u);
    EXPECT_EQ(entry->header.ownerId, 0u);
  }
  EXPECT_NE(dynamic_cast<TScheduledEvent*>(db.CreateEntry(203).get()), nullptr);
  EXPECT_NE(dynamic_cast<TScheduledTransaction*>(db.CreateEntry(201).get()), nullptr);
}

TEST_F(SortOrderTest, EachUserReadsOnlyHisOwnOrderAndTheLowestIdCounts) {
  const uint64_t item = build.Category(u"Food", TCategory::kRootExpense);
  // This order belongs to user 7, so the administrator (user 0) still reads the sentinels.
  build.SortOrder(7, item, 3, 1);
  EXPECT_EQ(Read(item), std::make_pair(-7, uint8_t{9}));  // the administrator has none
  build.SortOrder(0, item, 5, 0);
  build.SortOrder(0, item, 6, 1);  // a duplicate with a higher id
  // Of user 0's two orders, the lower id (5, 0) wins over the later (6, 1).
  EXPECT_EQ(Read(item), std::make_pair(5, uint8_t{0}));
  db.LogIn(7);
  EXPECT_EQ(Read(item), std::make_pair(3, uint8_t{1}));
  db.LogIn(8);
  EXPECT_EQ(Read(item), std::make_pair(-7, uint8_t{9}));
}

TEST_F(SortOrderTest, SettingAddsOnceThenChangesInPlace) {
  const uint64_t item = build.Account(u"Cash");
  // The first set adds one entry for the logged-in user 0, owned by 0.
  db.SetSortOrder(item, 4, 1);
  std::vector<TSortOrder> orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].userId, 0u);
  EXPECT_EQ(orders[0].itemId, item);
  EXPECT_EQ(orders[0].header.ownerId, 0u);
  const uint64_t id = orders[0].header.id;
  const uint64_t stamp = orders[0].header.stamp;

  db.SetSortOrder(item, 4, 1);  // the same values still replace the entry
  orders = Orders();
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].header.id, id);
  // The same id with a larger stamp shows the entry was replaced in place rather than added again.
  EXPECT_GT(orders[0].header.stamp, stamp);
  db.SetSortOrder(item, 2, 0);
  EXPECT_EQ(Read(item), std::make_pair(2, uint8_t{0}));

  db.LogIn(7);
  // User 7 gets an entry of its own, for two in all; user 0's entry keeps (2, 0).
  db.SetSortOrder(item, 9, 1);
  EXPECT_EQ(Read(item), std::make_pair(9, uint8_t{1}));
  EXPECT_EQ(Orders().size(), 2u);
  db.LogIn(0);
  EXPECT_EQ(Read(item), std::make_pair(2, uint8_t{0}));
}

TEST_F(SortOrderTest, SettingRemovesDuplicatesWithDeletionRecords) {
  const uint64_t item = build.Group(u"Savings");
  const uint64_t first = build.SortOrder(0, item, 1);
  const uint64_t second = build.SortOrder(0, item, 2);
  const uint64_t others = build.SortOrder(7, item, 3);
  // The lowest-id entry (first) is updated to 8. second is removed and recorded as deleted, and
  // user 7's entry is left alone.
  db.SetSortOrder(item, 8, 1);
  std::vector<TSortOrder> orders = Orders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0].header.id, first);
  EXPECT_EQ(orders[0].position, 8);
  EXPECT_EQ(orders[1].header.id, others);
  EXPECT_EQ(db.DeletedEntries().count(second), 1u);
}

TEST_F(SortOrderTest, StoringTreeOrderCannotBeUndone) {
  const uint64_t item = build.Account(u"Cash");
  // The new step, which adds Spare, is the one CanUndo reports; SetSortOrder must neither open a
  // step nor join this one.
  db.NewUndoStep(kUndoDelete);
  build.Account(u"Spare");
  ASSERT_EQ(db.CanUndo(), uint32_t{kUndoDelete});
  const uint32_t stepBefore = db.CurrentUndoStep();

  db.SetSortOrder(item, 1, 1);
  db.SetSortOrder(item, 2, 0);
  EXPECT_EQ(db.CurrentUndoStep(), stepBefore);
  EXPECT_EQ(db.CanUndo(), uint32_t{kUndoDelete});
  // Undo reverts the Spare step only, so the stored order (2, 0) remains.
  db.Undo();
  EXPECT_EQ(Read(item), std::make_pair(2, uint8_t{0}));
}

TEST_F(SortOrderTest, AccountsComeInEachUsersOrder) {
  const uint64_t cash = build.Account(u"Cash");
  const uint64_t bank = build.Account(u"Bank");
  const uint64_t card = build.Account(u"Card");
  db.SetSortOrder(cash, 3, 0);
  db.SetSortOrder(bank, 1, 0);
  db.SetSortOrder(card, 2, 1);
  db.LogIn(7);
  db.SetSortOrder(cash, 1, 0);
  db.SetSortOrder(bank, 2, 0);
  // Read as unsigned, -1 is the largest position, putting Card last for user 7.
  db.SetSortOrder(card, -1, 0);

  auto namesInOrder = [&] {
    TAccountList list;
    // The list carries each account's position for the logged-in user, so sorting gives that
    // user's order.
    db.GetAccountList(list, true);
    std::vector<TAccount> accounts(list.begin(), list.end());
    SortAccounts(accounts);
    std::vector<std::u16string> names;
    for (const TAccount& a : accounts) names.push_back(a.name);
    return names;
  };
  EXPECT_EQ(namesInOrder(), (std::vector<std::u16string>{u"Cash", u"Bank", u"Card"}));
  db.LogIn(0);
  // User 0's positions are Bank 1, Card 2, Cash 3.
  EXPECT_EQ(namesInOrder(), (std::vector<std::u16string>{u"Bank", u"Card", u"Cash"}));
}

}  // namespace
}  // namespace dalvo
