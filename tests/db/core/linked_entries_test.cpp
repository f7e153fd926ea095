/*
 * Tests how the core store replaces the links of one type that an owner has, such as tags or sort
 * orders. Stored links are reused position by position, surplus ones become deletion records and
 * extra ones are added under new ids. Tags builds an owned list of tags and LinkIds reads the ids
 * back in the order GetLinkedEntries appends them. Each test checks the store and the lists of the
 * current undo step, which NewUndoStep opens before the change.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::TestClock;
using testing::TestCoreDB;

// Each tag points at owner and comes in the order of tagIds. The list owns them until
// StoreLinkedEntries moves them out.
TOwnedEntryList Tags(uint64_t owner, std::initializer_list<uint64_t> tagIds) {
  TOwnedEntryList list;
  for (uint64_t tagId : tagIds) {
    auto tag = std::make_unique<TTag>();
    tag->taggedEntryId = owner;
    tag->tagId = tagId;
    list.push_back(std::move(tag));
  }
  return list;
}

// links holds pointers into the store and owns nothing, so only the ids are copied out.
std::vector<uint64_t> LinkIds(const TestCoreDB& db, uint64_t owner, uint32_t typeCode) {
  TEntryList links;
  db.GetLinkedEntries(owner, typeCode, links);
  std::vector<uint64_t> ids;
  for (TBaseEntry* link : links) ids.push_back(link->header.id);
  return ids;
}

TEST(LinkedEntriesTest, StoredLinksAreReusedByPositionAndSurplusOnesDeleted) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t owner = 1000;
  auto initial = Tags(owner, {1, 2, 3});
  db.StoreLinkedEntries(owner, kTypeTag, initial);
  const std::vector<uint64_t> ids = LinkIds(db, owner, kTypeTag);
  ASSERT_EQ(ids.size(), 3u);
  const uint64_t a = ids[0], b = ids[1], c = ids[2];
  // Kept so that the undo step can be shown to hold this very object, not a copy of it.
  const TBaseEntry* storedA = db.FindEntry(a, kTableLinks);

  clock.AdvanceSeconds(10);
  db.NewUndoStep(kUndoEdit);
  auto two = Tags(owner, {8, 9});
  EXPECT_TRUE(db.StoreLinkedEntries(owner, kTypeTag, two));
  // StoreLinkedEntries moves every entry out of the given list.
  EXPECT_TRUE(two.empty());
  // Three links are stored and two are given, so positions 0 and 1 keep ids a and b with tags 8
  // and 9, and c at position 2 is deleted.
  EXPECT_EQ(LinkIds(db, owner, kTypeTag), (std::vector<uint64_t>{a, b}));
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(a, kTableLinks))->tagId, 8u);
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(b, kTableLinks))->tagId, 9u);
  EXPECT_EQ(db.FindEntry(a, kTableLinks)->header.stamp, clock.Now());
  EXPECT_EQ(db.DeletedEntries().count(c), 1u);

  // Deleted links first, then the replaced ones in list order.
  const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
  // The three saved entries are c, which was deleted, and the old a and b, which were replaced.
  ASSERT_EQ(step.savedEntries.size(), 3u);
  EXPECT_EQ(step.savedEntries[0]->header.id, c);
  EXPECT_EQ(step.savedEntries[1].get(), storedA);
  EXPECT_EQ(step.savedEntries[2]->header.id, b);
}

TEST(LinkedEntriesTest, ExtraListEntriesAreAddedUnderFreshGrowingIds) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t owner = 1000;
  auto one = Tags(owner, {1});
  db.StoreLinkedEntries(owner, kTypeTag, one);
  const uint64_t first = LinkIds(db, owner, kTypeTag)[0];

  db.NewUndoStep(kUndoEdit);
  auto three = Tags(owner, {4, 5, 6});
  // Position 0 reuses first and takes tag 4. Positions 1 and 2 have no stored link, so they get
  // new ids.
  db.StoreLinkedEntries(owner, kTypeTag, three);
  const std::vector<uint64_t> ids = LinkIds(db, owner, kTypeTag);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], first);
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(ids[1], kTableLinks))->tagId, 5u);
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(ids[2], kTableLinks))->tagId, 6u);
  const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
  // Only the replaced first link is saved. The two new ones are listed as added, with their table,
  // in list order.
  EXPECT_EQ(step.savedEntries.size(), 1u);
  EXPECT_EQ(step.addedEntries, (std::vector<TUndoHistoryItem::TAddedEntry>{{kTableLinks, ids[1]},
                                                                           {kTableLinks, ids[2]}}));
}

TEST(LinkedEntriesTest, AnEmptyListDeletesOnlyThatOwnersLinksOfThatType) {
  TestClock clock;
  TestCoreDB db;
  // Owner 200's tag and owner 100's sort order exist only to show that the empty list leaves them
  // alone.
  auto mine = Tags(100, {1, 2});
  auto others = Tags(200, {1});
  db.StoreLinkedEntries(100, kTypeTag, mine);
  db.StoreLinkedEntries(200, kTypeTag, others);
  TOwnedEntryList orders;
  auto order = std::make_unique<TSortOrder>();
  order->itemId = 100;
  orders.push_back(std::move(order));
  db.StoreLinkedEntries(100, kTypeSortOrder, orders);

  TOwnedEntryList none;
  db.StoreLinkedEntries(100, kTypeTag, none);
  EXPECT_TRUE(LinkIds(db, 100, kTypeTag).empty());
  EXPECT_EQ(LinkIds(db, 200, kTypeTag).size(), 1u);
  EXPECT_EQ(LinkIds(db, 100, kTypeSortOrder).size(), 1u);
  // One deletion record for each of owner 100's two tags.
  EXPECT_EQ(db.DeletedEntries().size(), 2u);

  // The list starts with one null element to show that GetLinkedEntries appends rather than
  // clearing. Owner 0 has no links, so the call returns false and the size stays 1.
  TEntryList list{nullptr};
  EXPECT_FALSE(db.GetLinkedEntries(0, kTypeTag, list));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(db.GetLinkedEntries(200, kTypeTag, list));
  EXPECT_EQ(list.size(), 2u);  // appended
}

TEST(LinkedEntriesTest, ALinkTheUserMayNotChangeStaysAsItWas) {
  TestClock clock;
  TestCoreDB db;
  auto initial = Tags(100, {1, 2});
  db.StoreLinkedEntries(100, kTypeTag, initial);
  const std::vector<uint64_t> ids = LinkIds(db, 100, kTypeTag);
  // With these access settings on both links and user 5 logged in, the store still reports success
  // but keeps every link unchanged.
  for (uint64_t id : ids) db.FindEntry(id, kTableLinks)->SetAccess(1, 0, 7);

  db.LogIn(5);
  auto replacement = Tags(100, {9});
  EXPECT_TRUE(db.StoreLinkedEntries(100, kTypeTag, replacement));
  EXPECT_EQ(LinkIds(db, 100, kTypeTag), ids);  // neither replaced nor deleted
  EXPECT_EQ(static_cast<TTag*>(db.FindEntry(ids[0], kTableLinks))->tagId, 1u);
}

}  // namespace
}  // namespace dalvo
