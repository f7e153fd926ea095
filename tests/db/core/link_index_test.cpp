// The link index must list exactly the link table's entries by owner, and
// the id index find exactly the tables' entries, after every kind of change:
// add, replace, delete, undo, redo, merge and clear.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::TestAccount;
using testing::TestCategory;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TransactionNote;

// What the index should hold: (owner, link id) of every stored link entry.
std::set<TLinkIndex::TKey> KeysOfTable(const TCoreDB& db) {
  std::set<TLinkIndex::TKey> keys;
  for (const auto& [id, entry] : db.EntryTable(kTableLinks)) keys.emplace(entry->GetLinkId(), id);
  return keys;
}

// The link index, the id index behind FindEntry and the general table's
// index by class, against the tables.
void ExpectIndexInStep(const TCoreDB& db, const char* after) {
  EXPECT_EQ(db.LinkIndex().Keys(), KeysOfTable(db)) << "after " << after;
  std::map<uint32_t, TEntryList> generalByType;
  for (uint8_t table = 0; table < kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) {
      EXPECT_EQ(db.FindEntry(id, table), entry.get()) << "after " << after;
      if (table == kTableGeneral) generalByType[entry->header.typeCode].push_back(entry.get());
    }
  }
  for (const auto& [typeCode, walked] : generalByType) {
    TEntryList listed;
    db.GetEntriesOfType(typeCode, kTableGeneral, listed);
    EXPECT_EQ(listed, walked) << "after " << after;
  }
}

// The tag ids of a note's links (the tags themselves are not stored).
std::vector<uint64_t> TagsOf(const TestCoreDB& db, uint64_t noteId) {
  TEntryList links;
  db.GetLinkedEntries(noteId, kTypeTag, links);
  std::vector<uint64_t> tags;
  for (const TBaseEntry* link : links) tags.push_back(static_cast<const TTag*>(link)->tagId);
  return tags;
}

void Retag(TestCoreDB& db, uint64_t noteId, std::vector<uint64_t> tags) {
  auto copy = db.CopyOf<TransactionNote>(noteId);
  copy->tagIds = std::move(tags);
  db.UpdateEntry(std::move(copy));
}

TEST(LinkIndexTest, FollowsAddReplaceDeleteUndoAndRedo) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t a = db.AddNote<TransactionNote>(u"a", u"", {11, 12});
  const uint64_t b = db.AddNote<TransactionNote>(u"b", u"", {13});
  // General entries of two classes, for the index by class.
  const uint64_t account = db.AddNote<TestAccount>(u"account");
  db.AddNote<TestCategory>(u"category");
  db.AddNote<TestAccount>(u"second account");
  ExpectIndexInStep(db, "add");
  EXPECT_EQ(db.LinkIndex().Size(), 3u);

  clock.AdvanceSeconds(1);
  db.NewUndoStep(kUndoEdit);
  Retag(db, a, {14, 15, 16});
  Retag(db, b, {});
  ExpectIndexInStep(db, "replace");
  EXPECT_EQ(TagsOf(db, a), (std::vector<uint64_t>{14, 15, 16}));
  EXPECT_TRUE(TagsOf(db, b).empty());

  clock.AdvanceSeconds(1);
  db.NewUndoStep(kUndoDelete);
  db.DeleteEntry(kTableTransactions, a, true);
  db.DeleteEntry(kTableGeneral, account, true);
  ExpectIndexInStep(db, "delete");
  EXPECT_EQ(db.LinkIndex().Size(), 0u);

  struct Step {
    const char* name;
    bool undo;
    std::vector<uint64_t> tagsOfB;
    size_t links;
  };
  const Step steps[] = {
      {"undo of the delete", true, {}, 3},        {"undo of the replace", true, {13}, 3},
      {"redo of the replace", false, {}, 3},      {"redo of the delete", false, {}, 0},
      {"second undo of the delete", true, {}, 3},
  };
  for (const Step& step : steps) {
    clock.AdvanceSeconds(1);
    step.undo ? db.Undo() : db.Redo();
    ExpectIndexInStep(db, step.name);
    EXPECT_EQ(db.LinkIndex().Size(), step.links) << step.name;
    EXPECT_EQ(TagsOf(db, b), step.tagsOfB) << step.name;
  }

  db.Clear();
  ExpectIndexInStep(db, "clear");
  EXPECT_EQ(db.LinkIndex().Size(), 0u);
}

TEST(LinkIndexTest, MovesALinkWhoseOwnerChanges) {
  TestClock clock;
  TestCoreDB db;
  TOwnedEntryList list;
  auto tag = std::make_unique<TTag>();
  tag->taggedEntryId = 500;
  tag->tagId = 7;
  list.push_back(std::move(tag));
  db.StoreLinkedEntries(500, kTypeTag, list);
  const uint64_t linkId = db.LinkIndex().Keys().begin()->second;

  auto moved = std::make_unique<TTag>(*static_cast<TTag*>(db.FindEntry(linkId, kTableLinks)));
  moved->taggedEntryId = 600;
  ASSERT_TRUE(db.UpdateEntry(std::move(moved)));
  ExpectIndexInStep(db, "a change of owner");
  TEntryList found;
  db.GetLinkedEntries(500, kTypeTag, found);
  EXPECT_TRUE(found.empty());
  db.GetLinkedEntries(600, kTypeTag, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->header.id, linkId);
}

TEST(LinkIndexTest, FollowsInitialLoadAndMergeOfAnotherCopy) {
  TestClock clock;
  TestCoreDB original;
  original.NewUndoStep(kUndoAdd);
  const uint64_t a = original.AddNote<TransactionNote>(u"a", u"", {21, 22});
  const uint64_t b = original.AddNote<TransactionNote>(u"b", u"", {23});

  TestCoreDB local;
  local.Load(original.Records(), true);
  ExpectIndexInStep(local, "an initial load");
  EXPECT_EQ(TagsOf(local, a), (std::vector<uint64_t>{21, 22}));

  // The other copy retags a (one link replaced, one deleted) and deletes b
  // with its link; the merge brings all of it in, and undo takes it back.
  clock.AdvanceSeconds(5);
  original.NewUndoStep(kUndoEdit);
  Retag(original, a, {24});
  original.DeleteEntry(kTableTransactions, b, true);
  local.NewUndoStep(kUndoImport);
  local.Load(original.Records(), false);
  ExpectIndexInStep(local, "a merge");
  EXPECT_EQ(TagsOf(local, a), (std::vector<uint64_t>{24}));
  EXPECT_EQ(local.FindEntry(b, kTableTransactions), nullptr);
  EXPECT_EQ(local.LinkIndex().Size(), 1u);

  local.Undo();
  ExpectIndexInStep(local, "undo of the merge");
  EXPECT_EQ(TagsOf(local, a), (std::vector<uint64_t>{21, 22}));
  EXPECT_EQ(TagsOf(local, b), (std::vector<uint64_t>{23}));
}

}  // namespace
}  // namespace dalvo
