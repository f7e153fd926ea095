/*
 * Tests SaveSplit and LoadSplits. A split head is stored with its parts as transactions whose
 * parentId is the head's id. The fixture adds one EUR account, and Part builds a payment from it.
 * StoredParts scans the transactions table for a head's parts. The tests cover saving, reloading
 * from written records, copying access to parts, empty part lists, refused saves leaving the store
 * unchanged, parts hidden from the user, undo, and loading without an id.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::Stored;
using testing::Tx;

class SplitsTest : public testing::QueryTest {
 protected:
  SplitsTest() { account = build.Account(u"Account", eur); }

  TTransaction Part(double amount, std::u16string description, uint64_t target = 0) {
    TTransaction part = Tx().From(account, amount).Description(std::move(description)).t;
    part.targetAccountId = target;
    part.amountReceived = 99;  // dropped when there is no target
    return part;
  }

  // The stored parts of a head, ascending id.
  std::vector<const TTransaction*> StoredParts(uint64_t headId) {
    std::vector<const TTransaction*> parts;
    for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) {
      const auto* t = dynamic_cast<const TTransaction*>(entry.get());
      if (t && t->parentId == headId) parts.push_back(t);
    }
    return parts;
  }

  static std::vector<std::u16string> Descriptions(const TSplit& split) {
    std::vector<std::u16string> texts;
    for (const TTransaction& p : split.parts) texts.push_back(p.description);
    return texts;
  }

  uint64_t account = 0;
};

TEST_F(SplitsTest, PartsAreStoredUnderTheHeadAndSurviveAChangeAndAReload) {
  TSplit split;
  split.date = ADate(kToday - 3);
  split.status = kStatusReconciled;
  split.description = u"Shopping";
  split.parts = {Part(10, u"Bread"), Part(20, u"Milk"), Part(30, u"Soap")};
  // A new head is stored. Its id reaches the caller only through each part's parentId, as the
  // split's own header.id stays 0.
  EXPECT_TRUE(db.SaveSplit(split));
  EXPECT_EQ(split.header.id, 0u);  // the caller's head keeps id 0
  const uint64_t headId = split.parts.front().parentId;
  ASSERT_NE(Stored<TSplit>(db, headId), nullptr);
  const std::vector<const TTransaction*> stored = StoredParts(headId);
  ASSERT_EQ(stored.size(), 3u);
  for (const TTransaction* part : stored) {
    // Each part takes the head's date and status, whatever the part held.
    EXPECT_EQ(part->date, ADate(kToday - 3));
    EXPECT_EQ(part->status, kStatusReconciled);
    EXPECT_EQ(part->amountReceived, 0.0);
  }

  TSplit loaded = *Stored<TSplit>(db, headId);
  // The head's texts are loaded first; LoadSplits then fills the parts in the order they were
  // saved.
  loaded.LoadTexts(db);
  ASSERT_TRUE(db.LoadSplits(loaded));
  EXPECT_EQ(Descriptions(loaded), (std::vector<std::u16string>{u"Bread", u"Milk", u"Soap"}));

  // Two parts left, one changed, and a new status for all of them.
  const std::vector<uint64_t> oldIds = {stored[0]->header.id, stored[1]->header.id,
                                        stored[2]->header.id};
  loaded.parts.erase(loaded.parts.begin() + 1);
  loaded.parts.back().amountPaid = 35;
  loaded.status = kStatusCleared;
  ASSERT_TRUE(db.SaveSplit(loaded));
  // Saving replaces every part: all three old ids, including the unchanged Bread, are gone and
  // recorded as deleted.
  for (uint64_t id : oldIds) {
    EXPECT_FALSE(db.EntryExists(id, kTableTransactions));
    EXPECT_EQ(db.DeletedEntries().count(id), 1u);
  }

  // The records are written and loaded into a fresh database, to show the edited parts, their
  // status and the head's description survive.
  MemoryOutputStream out;
  db.WriteRecords(out);
  testing::TestDalvoDB reloaded;
  MemoryInputStream in(out.Bytes());
  reloaded.LoadRecords(in, true);
  TSplit again = *Stored<TSplit>(reloaded, headId);
  ASSERT_TRUE(reloaded.LoadSplits(again));
  EXPECT_EQ(Descriptions(again), (std::vector<std::u16string>{u"Bread", u"Soap"}));
  EXPECT_EQ(again.parts.back().amountPaid, 35);
  EXPECT_EQ(again.parts.back().status, kStatusCleared);
  EXPECT_EQ(reloaded.TextOf(again.descriptionId), u"Shopping");
}

TEST_F(SplitsTest, PartsTakeTheHeadsAccessAndAPartWithoutAccountsCarriesNoAmounts) {
  TSplit split;
  split.SetAccess(1, 1, 7);
  // This part has no accounts, so both of its amounts must be stored as 0.
  TTransaction empty;
  empty.amountPaid = 5;
  empty.amountReceived = 6;
  split.parts = {empty};
  ASSERT_TRUE(db.SaveSplit(split));
  const TTransaction& part = *StoredParts(split.parts.front().parentId).front();
  EXPECT_EQ(part.amountPaid, 0.0);
  EXPECT_EQ(part.amountReceived, 0.0);
  EXPECT_EQ(part.header.ownerId, 7u);
  EXPECT_EQ(part.header.hidden, 1);
  EXPECT_EQ(part.header.readOnly, 1);
}

TEST_F(SplitsTest, AnEmptyListKeepsTheHeadAlone) {
  TSplit split;
  split.parts = {Part(1, u"One")};
  ASSERT_TRUE(db.SaveSplit(split));
  TSplit head = *Stored<TSplit>(db, split.parts.front().parentId);
  // Saving the head with no parts deletes the old part but keeps the head.
  EXPECT_TRUE(db.SaveSplit(head));
  EXPECT_TRUE(StoredParts(head.header.id).empty());
  EXPECT_NE(Stored<TSplit>(db, head.header.id), nullptr);
}

TEST_F(SplitsTest, ARefusedSaveChangesNothing) {
  // Someone else's read-only split.
  TSplit split;
  // The head is owned by 7 and read-only, so user 5 may load it but not save it. The refusal must
  // leave the table size and both parts as they were.
  split.SetAccess(1, 0, 7);
  split.parts = {Part(1, u"One"), Part(2, u"Two")};
  ASSERT_TRUE(db.SaveSplit(split));
  const uint64_t headId = split.parts.front().parentId;
  const size_t transactions = db.EntryTable(kTableTransactions).size();

  db.LogIn(5);
  TSplit edited = *Stored<TSplit>(db, headId);
  ASSERT_TRUE(db.LoadSplits(edited));
  edited.parts.pop_back();
  EXPECT_FALSE(db.SaveSplit(edited));
  EXPECT_EQ(db.EntryTable(kTableTransactions).size(), transactions);
  EXPECT_EQ(StoredParts(headId).size(), 2u);

  // A head that is not stored.
  TSplit unknown;
  // A head id that is not stored is refused, and none of its parts is added.
  unknown.header.id = 12345;
  unknown.parts = {Part(1, u"Lost")};
  EXPECT_FALSE(db.SaveSplit(unknown));
  EXPECT_EQ(db.EntryTable(kTableTransactions).size(), transactions);
}

TEST_F(SplitsTest, AnOldPartHiddenFromTheUserStopsTheSave) {
  TSplit split;
  split.parts = {Part(1, u"Mine")};
  ASSERT_TRUE(db.SaveSplit(split));
  const uint64_t headId = split.parts.front().parentId;
  TTransaction foreign = Part(2, u"Theirs");
  foreign.parentId = headId;
  // This part shares the head's parentId but is hidden from user 5. LoadSplits skips it, and
  // saving would have to delete it, so the save is refused.
  build.Add(std::make_unique<TTransaction>(foreign), Access{7, 1, 0});

  db.LogIn(5);
  TSplit edited = *Stored<TSplit>(db, headId);
  ASSERT_TRUE(db.LoadSplits(edited));
  EXPECT_EQ(edited.parts.size(), 1u);  // only the visible part is loaded
  EXPECT_FALSE(db.SaveSplit(edited));
  EXPECT_EQ(StoredParts(headId).size(), 2u);
}

TEST_F(SplitsTest, UndoingTheSaveBringsTheOldPartsBack) {
  TSplit split;
  split.parts = {Part(1, u"One"), Part(2, u"Two")};
  ASSERT_TRUE(db.SaveSplit(split));
  const uint64_t headId = split.parts.front().parentId;
  std::vector<uint64_t> before;
  for (const TTransaction* p : StoredParts(headId)) before.push_back(p->header.id);

  // The undo step is opened before the edit, so Undo restores the old parts with their original
  // ids.
  db.NewUndoStep(kUndoEdit);
  TSplit edited = *Stored<TSplit>(db, headId);
  ASSERT_TRUE(db.LoadSplits(edited));
  edited.parts.pop_back();
  ASSERT_TRUE(db.SaveSplit(edited));
  db.Undo();
  std::vector<uint64_t> after;
  for (const TTransaction* p : StoredParts(headId)) after.push_back(p->header.id);
  EXPECT_EQ(after, before);
}

TEST_F(SplitsTest, LoadingASplitWithoutIdFails) {
  TSplit split;
  split.parts = {Part(1, u"Stale")};
  // With head id 0, LoadSplits fails and also clears the parts it was given.
  EXPECT_FALSE(db.LoadSplits(split));
  EXPECT_TRUE(split.parts.empty());
}

}  // namespace
}  // namespace dalvo
