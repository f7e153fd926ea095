/*
 * Tests the core store through TestCoreDB. It checks that a new store is empty with today as its
 * period and that Clear empties everything but the header, destroying each entry once. It also
 * covers how a deletion record gets its stamp, the access rules, and which lookups see entries
 * hidden from the current user. TestClock supplies the day and seconds that the store's dates and
 * stamps come from.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::EventNote;
using testing::GeneralNote;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TransactionNote;

TEST(CoreDBTest, NewStoreIsEmptyWithATodayPeriod) {
  TestClock clock;
  // The period's first and last day both become this today, 20000.
  clock.env.today = 20000;
  TestCoreDB db;
  for (uint8_t t = 0; t < kTableCount; ++t) EXPECT_TRUE(db.EntryTable(t).empty());
  EXPECT_TRUE(db.TextPool().Empty());
  EXPECT_TRUE(db.DeletedEntries().empty());
  EXPECT_EQ(db.UndoStepCount(), 0u);
  EXPECT_EQ(db.CurrentUserId(), 0u);
  EXPECT_EQ(db.CurrentUndoStep(), 0u);
  EXPECT_EQ(db.TextSlots(), TTextSlots{});
  TDBHeader expected;
  expected.periodFirstDay = expected.periodLastDay = ADate(20000);
  EXPECT_EQ(db.DbHeader(), expected);
  EXPECT_EQ(db.DbHeader().databaseId, 0u);
}

TEST(CoreDBTest, ClearEmptiesEverythingButTheHeaderAndDestroysEachEntryOnce) {
  TestClock clock;
  // Taken before the store exists, so an equal count after the block shows that no test entry
  // leaked and none was destroyed twice.
  const int liveBefore = testing::LiveTestEntries();
  {
    TestCoreDB db;
    // A nonzero id shows that Clear keeps the header.
    db.dbHeader.databaseId = 4711;
    db.NewUndoStep(kUndoAdd);
    uint64_t kept = db.AddNote<GeneralNote>(u"kept", u"", {5});
    uint64_t edited = db.AddNote<TransactionNote>(u"before");
    db.NewUndoStep(kUndoEdit);
    auto copy = db.CopyOf<TransactionNote>(edited);
    copy->title = u"after";
    ASSERT_TRUE(db.UpdateEntry(std::move(copy)));
    db.NewUndoStep(kUndoDelete);
    ASSERT_TRUE(db.DeleteEntry(kTableGeneral, kept, true));
    db.textSlots[2] = TTextSlot{db.StoreText(0, u"slot"), 9};
    db.LogIn(3);
    EXPECT_EQ(testing::LiveTestEntries(), liveBefore + 3);  // one of them in a step

    db.Clear();
    EXPECT_EQ(testing::LiveTestEntries(), liveBefore);
    for (uint8_t t = 0; t < kTableCount; ++t) EXPECT_TRUE(db.EntryTable(t).empty());
    EXPECT_TRUE(db.TextPool().Empty());
    EXPECT_TRUE(db.DeletedEntries().empty());
    EXPECT_EQ(db.UndoStepCount(), 0u);
    EXPECT_EQ(db.CurrentUndoStep(), 0u);
    EXPECT_EQ(db.CurrentUserId(), 0u);
    EXPECT_EQ(db.TextSlots(), TTextSlots{});
    EXPECT_EQ(db.DbHeader().databaseId, 4711u);
    // Clearing an empty store is harmless, and so is destroying it afterwards.
    db.Clear();
  }
  EXPECT_EQ(testing::LiveTestEntries(), liveBefore);
}

TEST(CoreDBTest, RecordDeletionRaisesTheStampAndReplacesAnEarlierRecord) {
  TestClock clock;
  const uint64_t now = clock.Now();
  TestCoreDB db;
  struct Case {
    uint64_t stamp;
    uint64_t expected;
  };
  // The new stamp is the larger of now and stamp + 1: 0 gives now, now + 50 gives now + 51, and
  // now - 50 gives now. Each case replaces the record for id 42, so the size stays 1.
  const Case cases[] = {{0, now}, {now + 50, now + 51}, {now - 50, now}};
  for (const Case& c : cases) {
    THeader h{42, c.stamp, 7, 200, 1, 168, 1, 1};
    db.RecordDeletion(h);
    ASSERT_EQ(db.DeletedEntries().size(), 1u);
    // The old type 200 moves into the version field, the type becomes kTypeDeletion, and the 168
    // field after it is cleared.
    EXPECT_EQ(db.DeletedEntries().at(42),
              (THeader{42, c.expected, 7, kTypeDeletion, 200, 0, 1, 1}));
  }
  // A released text hands over stamp 0: the current stamp, at least 1.
  clock.env.seconds = 0;
  db.RecordDeletion(THeader{43, 0, 0, kTypeText, 0, 0, 0, 0});
  EXPECT_EQ(db.DeletedEntries().at(43).stamp, 1u);
  EXPECT_EQ(db.DeletedEntries().at(43).version, kTypeText);
}

TEST(CoreDBTest, AccessRulesFollowUserOwnerAndFlags) {
  TestCoreDB db;
  GeneralNote entry;
  struct Case {
    uint64_t user, owner;
    uint8_t hidden, readOnly;
    bool expectHidden, expectReadOnly;
  };
  const Case cases[] = {
      {0, 7, 1, 1, false, false},  // the administrator sees and changes everything
      {7, 7, 1, 1, false, false},  // so does the owner
      {5, 7, 1, 1, true, true},    // another user does not
      {5, 0, 1, 1, true, true},    // owner 0 with flags set: everyone but the administrator
      {5, 7, 0, 1, false, true},   // read-only never hides
      {5, 7, 1, 0, true, false},   // hidden never blocks a change
      {5, 7, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    db.LogIn(c.user);
    entry.SetAccess(c.readOnly, c.hidden, c.owner);
    EXPECT_EQ(db.IsHiddenFromCurrentUser(entry), c.expectHidden) << c.user << "/" << c.owner;
    EXPECT_EQ(db.IsReadOnlyForCurrentUser(entry), c.expectReadOnly) << c.user << "/" << c.owner;
  }
}

TEST(CoreDBTest, LookupsSearchOnlyTheGivenTableAndHideWhatTheUserMayNotSee) {
  TestClock clock;
  TestCoreDB db;
  uint64_t event = db.AddNote<EventNote>(u"event");
  uint64_t own = db.AddNote<GeneralNote>(u"own");
  uint64_t foreign = db.AddNote<GeneralNote>(u"foreign");
  uint64_t plain = db.AddNote<GeneralNote>(u"plain");
  db.Find<GeneralNote>(own)->SetAccess(0, 1, 5);
  db.Find<GeneralNote>(foreign)->SetAccess(1, 1, 7);

  // An entry is found only in its own table; id 0 and a table number past the last, 9, find
  // nothing.
  EXPECT_NE(db.GetEntry(event, kTableEvents), nullptr);
  EXPECT_EQ(db.GetEntry(event, kTableGeneral), nullptr);
  EXPECT_FALSE(db.EntryExists(event, kTableGeneral));
  EXPECT_EQ(db.GetEntry(event, 9), nullptr);  // no such table
  EXPECT_EQ(db.GetEntry(0, kTableGeneral), nullptr);
  EXPECT_FALSE(db.EntryExists(0, kTableGeneral));
  EXPECT_EQ(db.FindEntry(0, kTableGeneral), nullptr);

  db.LogIn(5);
  // User 5 owns "own", so it is visible; "foreign" is hidden from GetEntry, but EntryExists and
  // FindEntry still reach it.
  EXPECT_EQ(db.GetEntry(own, kTableGeneral), db.FindEntry(own, kTableGeneral));
  EXPECT_EQ(db.GetEntry(foreign, kTableGeneral), nullptr);
  EXPECT_TRUE(db.EntryExists(foreign, kTableGeneral));
  EXPECT_NE(db.FindEntry(foreign, kTableGeneral), nullptr);

  // The null placeholder makes the expected size 1 plus the two notes user 5 may see.
  TEntryList list{nullptr};
  EXPECT_TRUE(db.GetEntriesOfType(GeneralNote::kTypeCode, kTableGeneral, list));
  ASSERT_EQ(list.size(), 3u);  // appended after what the list held, ascending ids
  EXPECT_EQ(list[1]->header.id, own);
  EXPECT_EQ(list[2]->header.id, plain);
  // A second call appends the same two notes again, giving 5, so duplicates are not removed.
  db.GetEntriesOfType(GeneralNote::kTypeCode, kTableGeneral, list);
  EXPECT_EQ(list.size(), 5u);
  // A table without entries of that type still returns true and adds nothing.
  EXPECT_TRUE(db.GetEntriesOfType(GeneralNote::kTypeCode, kTableEvents, list));
  EXPECT_TRUE(db.GetEntriesOfType(GeneralNote::kTypeCode, kTableExRates, list));
  EXPECT_EQ(list.size(), 5u);

  db.LogIn(0);
  list.clear();
  db.GetEntriesOfType(GeneralNote::kTypeCode, kTableGeneral, list);
  // The administrator sees all three notes, "foreign" included.
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace dalvo
