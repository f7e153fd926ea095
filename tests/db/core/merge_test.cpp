/*
 * Tests merging an incoming record stream into a store that is already loaded, which is what Load
 * with false does. The rows of kCases drive both the entry test and the text test. Each row gives
 * the local entry or text, any local deletion record and the incoming record, together with what
 * must survive. Each merge runs inside an undo step opened with kUndoImport, and the test checks
 * what that step saved and added. Snapshot and Take capture a whole store so that a merge, its
 * undo and its redo can be compared with the states before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "support/record_bytes.h"
#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::GeneralNote;
using testing::PutHeader;
using testing::PutText;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TestCurrency;
using testing::TransactionNote;

// kLocal and kIncoming are stored in a note's value field, so the survivor shows which version
// won. The value 0 means nothing is stored.
constexpr uint64_t kId = 5000;
constexpr uint64_t kLocal = 1;
constexpr uint64_t kIncoming = 2;

// A note record whose value tells local and incoming versions apart.
void PutNote(std::vector<uint8_t>& stream, uint64_t id, uint64_t stamp, uint64_t value,
             uint32_t typeCode = GeneralNote::kTypeCode) {
  // Version 1 with a 56-byte body, whose 64-bit value field sits at offset 48.
  PutHeader(stream, id, stamp, typeCode, 1, 56);
  std::vector<uint8_t> body = testing::ByteImage(56).U64(48, value).Bytes();
  stream.insert(stream.end(), body.begin(), body.end());
}

// expectedSaved counts the local versions that the undo step saved because they were replaced or
// removed. expectedAdded counts the entries or texts it recorded as new.
struct MergeCase {
  const char* name;
  uint64_t localStamp;     // 0: no local entry or text
  uint64_t localDeletion;  // 0: no local deletion record
  bool incomingDeletion;   // else an entry or text comes in
  uint64_t incomingStamp;
  uint64_t expected;          // 0 absent, kLocal or kIncoming afterwards
  uint64_t expectedDeletion;  // stamp of the deletion record afterwards, 0 none
  size_t expectedSaved, expectedAdded;
};

// For example, in the row "deleted later removes a local copy", the local copy at 100 and the
// incoming one at 200 both lose to the deletion at 300. Nothing survives, the deletion keeps stamp
// 300, and the local copy is saved once.
const MergeCase kCases[] = {
    {"added", 0, 0, false, 100, kIncoming, 0, 0, 1},
    {"older local replaced", 100, 0, false, 200, kIncoming, 0, 1, 0},
    {"equal stamps keep local", 200, 0, false, 200, kLocal, 0, 0, 0},
    {"newer local kept", 300, 0, false, 200, kLocal, 0, 0, 0},
    {"deleted later stays deleted", 0, 300, false, 200, 0, 300, 0, 0},
    {"deleted later removes a local copy", 100, 300, false, 200, 0, 300, 1, 0},
    {"deleted at the same stamp revives", 0, 200, false, 200, kIncoming, 0, 0, 1},
    {"deleted earlier revives", 0, 100, false, 200, kIncoming, 0, 0, 1},
    {"deletion against a deletion changes nothing", 300, 100, true, 500, kLocal, 100, 0, 0},
    {"deletion removes an older local", 100, 0, true, 200, 0, 200, 1, 0},
    {"deletion spares an equal local", 200, 0, true, 200, kLocal, 200, 0, 0},
    {"deletion spares a newer local", 300, 0, true, 200, kLocal, 200, 0, 0},
    {"deletion of nothing is kept", 0, 0, true, 200, 0, 200, 0, 0},
};

TEST(MergeTest, EntriesFollowTheStampRules) {
  TestClock clock;
  for (const MergeCase& c : kCases) {
    std::vector<uint8_t> local;
    if (c.localStamp) PutNote(local, kId, c.localStamp, kLocal);
    if (c.localDeletion)
      PutHeader(local, kId, c.localDeletion, kTypeDeletion, GeneralNote::kTypeCode, 0);
    std::vector<uint8_t> incoming;
    if (c.incomingDeletion) {
      PutHeader(incoming, kId, c.incomingStamp, kTypeDeletion, GeneralNote::kTypeCode, 0);
    } else {
      PutNote(incoming, kId, c.incomingStamp, kIncoming);
    }

    TestCoreDB db;
    db.Load(local, true);
    db.LogIn(9);  // a merge applies no access rule
    // Access is set only if the local load produced a note. The expected outcomes do not depend on
    // it.
    if (GeneralNote* stored = db.Find<GeneralNote>(kId)) stored->SetAccess(1, 1, 7);
    db.NewUndoStep(kUndoImport);
    db.Load(incoming, false);

    const GeneralNote* stored = db.Find<GeneralNote>(kId);
    // A missing note reads as 0, which matches the expected value 0 for absent.
    EXPECT_EQ(stored ? stored->value : 0, c.expected) << c.name;
    auto deletion = db.DeletedEntries().find(kId);
    EXPECT_EQ(deletion == db.DeletedEntries().end() ? 0 : deletion->second.stamp,
              c.expectedDeletion)
        << c.name;
    const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
    EXPECT_EQ(step.savedEntries.size(), c.expectedSaved) << c.name;
    EXPECT_EQ(step.addedEntries.size(), c.expectedAdded) << c.name;
    // Merging entries touches no texts.
    EXPECT_TRUE(step.savedTexts.empty() && step.createdTexts.empty()) << c.name;
    if (c.expectedSaved == 1) {
      // When one entry was saved, it must be the local version.
      EXPECT_EQ(static_cast<GeneralNote&>(*step.savedEntries[0]).value, kLocal) << c.name;
    }
  }
}

TEST(MergeTest, TextsFollowTheSameStampRules) {
  TestClock clock;
  for (const MergeCase& c : kCases) {
    std::vector<uint8_t> local;
    if (c.localStamp) PutText(local, kId, c.localStamp, u"local");
    if (c.localDeletion) PutHeader(local, kId, c.localDeletion, kTypeDeletion, kTypeText, 0);
    std::vector<uint8_t> incoming;
    if (c.incomingDeletion) {
      PutHeader(incoming, kId, c.incomingStamp, kTypeDeletion, kTypeText, 0);
    } else {
      PutText(incoming, kId, c.incomingStamp, u"incoming");
    }

    TestCoreDB db;
    db.Load(local, true);
    db.NewUndoStep(kUndoImport);
    db.Load(incoming, false);

    const std::u16string expected = c.expected == kLocal      ? u"local"
                                    : c.expected == kIncoming ? u"incoming"
                                                              : u"";
    EXPECT_EQ(db.Text(kId), expected) << c.name;
    // Text alone cannot tell a missing text from an empty one, so pool membership is checked as
    // well.
    EXPECT_EQ(db.TextPool().Contains(kId), c.expected != 0) << c.name;
    if (c.expected == kIncoming) {
      // An incoming text that wins keeps its own stamp, not the clock's time.
      EXPECT_EQ(db.TextPool().At(kId).stamp, c.incomingStamp) << c.name;
    }
    auto deletion = db.DeletedEntries().find(kId);
    EXPECT_EQ(deletion == db.DeletedEntries().end() ? 0 : deletion->second.stamp,
              c.expectedDeletion)
        << c.name;
    const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
    EXPECT_EQ(step.savedTexts.size(), c.expectedSaved) << c.name;
    EXPECT_EQ(step.createdTexts.size(), c.expectedAdded) << c.name;
    if (c.expectedSaved == 1) {
      EXPECT_EQ(step.savedTexts[0].text, u"local") << c.name;
    }
  }
}

// The local note is at 100, while a record of another class under the same id arrives at 200 and a
// deletion of that class at 300. The report counts one conflict, and the undo step stays empty.
TEST(MergeTest, AnEntryOfAnotherClassUnderTheSameIdIsNeverReplacedOrDeleted) {
  TestClock clock;
  std::vector<uint8_t> local;
  PutNote(local, kId, 100, kLocal);
  std::vector<uint8_t> incoming;
  PutNote(incoming, kId, 200, kIncoming, TestCurrency::kTypeCode);
  PutHeader(incoming, kId, 300, kTypeDeletion, TestCurrency::kTypeCode, 0);

  TestCoreDB db;
  db.Load(local, true);
  db.NewUndoStep(kUndoImport);
  TLoadReport report = db.Load(incoming, false);
  EXPECT_EQ(report.classConflicts, 1u);
  ASSERT_NE(db.Find<GeneralNote>(kId), nullptr);
  EXPECT_EQ(db.Find<GeneralNote>(kId)->header.typeCode, GeneralNote::kTypeCode);
  EXPECT_EQ(db.Find<GeneralNote>(kId)->value, kLocal);
  EXPECT_TRUE(db.FindUndoStep(db.CurrentUndoStep())->IsEmpty());
}

TEST(MergeTest, ADeletedEntryKeepsItsTextsUntilTheirOwnDeletionRecordsArrive) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"title");
  // AddNote stores the title as a separate text, whose id is in titleId.
  const uint64_t titleId = db.Find<GeneralNote>(id)->titleId;
  std::vector<uint8_t> incoming;
  // The deletion is stamped after the note, so the note is removed.
  PutHeader(incoming, id, clock.Now() + 100, kTypeDeletion, GeneralNote::kTypeCode, 0);
  db.NewUndoStep(kUndoImport);
  db.Load(incoming, false);
  EXPECT_EQ(db.FindEntry(id, kTableGeneral), nullptr);
  // The title text survives because no deletion record for it came in.
  EXPECT_EQ(db.Text(titleId), u"title");
}

// Everything of a store a merge and its undo may touch: entries with their
// stamps, flags and record bytes, and the texts with their stamps.
struct Snapshot {
  // Keyed by table index and id, with each entry's header and record bytes.
  std::map<std::pair<int, uint64_t>, std::pair<THeader, std::vector<uint8_t>>> entries;
  TTextPool texts;
  bool operator==(const Snapshot&) const = default;
};

// Takes every entry from every table, along with the whole text pool.
Snapshot Take(const TCoreDB& db) {
  Snapshot s;
  for (uint8_t t = 0; t < kTableCount; ++t) {
    for (const auto& [id, entry] : db.EntryTable(t)) {
      s.entries[{t, id}] = {entry->header, testing::RecordBytes(*entry)};
    }
  }
  s.texts = db.TextPool();
  return s;
}

TEST(MergeTest, OneUndoOfTheMergeStepRestoresEveryEntryAndText) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t edited = db.AddNote<GeneralNote>(u"edit me", u"note", {41});
  const uint64_t deleted = db.AddNote<TransactionNote>(u"delete me", u"", {42});
  const uint64_t untouched = db.AddNote<GeneralNote>(u"untouched");
  db.DiscardUndoStep();

  TestCoreDB other;
  // other starts as a copy of db. Its edit, its deletion and its addition happen after the clock
  // advances, so their stamps are newer and win the merge.
  other.Load(db.Records(), true);
  clock.AdvanceSeconds(60);
  auto copy = other.CopyOf<GeneralNote>(edited);
  copy->title = u"edited elsewhere";
  copy->note.clear();
  copy->tagIds = {43, 44};
  copy->value = 9;
  ASSERT_TRUE(other.UpdateEntry(std::move(copy)));
  ASSERT_TRUE(other.DeleteEntry(kTableTransactions, deleted, true));
  const uint64_t added = other.AddNote<TransactionNote>(u"added elsewhere \U0001F4B0");

  const Snapshot before = Take(db);
  db.NewUndoStep(kUndoImport);
  TLoadReport report = db.Load(other.Records(), false);
  EXPECT_TRUE(report.Complete());
  const Snapshot merged = Take(db);
  // After the merge, db matches other in every entry and every text.
  EXPECT_EQ(merged, Take(other));
  EXPECT_EQ(db.CopyOf<GeneralNote>(edited)->title, u"edited elsewhere");
  EXPECT_EQ(db.FindEntry(deleted, kTableTransactions), nullptr);
  EXPECT_NE(db.FindEntry(added, kTableTransactions), nullptr);
  EXPECT_NE(db.FindEntry(untouched, kTableGeneral), nullptr);

  // The step lists follow the order of the records in the stream.
  const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
  ASSERT_FALSE(step.addedEntries.empty());
  // The writer orders records by table and then by id, so the added entries must rise in that same
  // order.
  for (size_t i = 1; i < step.addedEntries.size(); ++i) {
    const auto& a = step.addedEntries[i - 1];
    const auto& b = step.addedEntries[i];
    EXPECT_TRUE(a.tableIndex < b.tableIndex || (a.tableIndex == b.tableIndex && a.id < b.id));
  }

  // Advancing the clock before undo shows that Undo restores the old stamps rather than stamping
  // the current time.
  clock.AdvanceSeconds(60);
  EXPECT_EQ(db.CanUndo(), kUndoImport);
  db.Undo();
  EXPECT_EQ(Take(db), before);
  db.Redo();
  EXPECT_EQ(Take(db), merged);
}

}  // namespace
}  // namespace dalvo

namespace dalvo {
namespace {

// With takeUsers false, LoadRecords passes over both the user record and the deletion record of a
// user and counts both in usersPassedOver. With true, it takes both.
TEST(MergeTest, UsersCanBeLeftOutOfAMerge) {
  testing::TestClock clock;
  std::vector<uint8_t> incoming;
  // A user record with a 64-byte body of zeros. The test looks for it in the general table.
  testing::PutHeader(incoming, 7001, 200, kTypeUser, 0, 64);
  std::vector<uint8_t> userBody(64, 0);
  incoming.insert(incoming.end(), userBody.begin(), userBody.end());
  testing::PutHeader(incoming, 7002, 300, kTypeDeletion, kTypeUser, 0);

  for (bool takeUsers : {true, false}) {
    testing::TestCoreDB db;
    db.NewUndoStep(kUndoImport);
    MemoryInputStream in(incoming);
    TLoadReport report;
    db.LoadRecords(in, false, &report, takeUsers);
    EXPECT_EQ(db.EntryExists(7001, kTableGeneral), takeUsers);
    EXPECT_EQ(db.DeletedEntries().count(7002), takeUsers ? 1u : 0u);
    EXPECT_EQ(report.usersPassedOver, takeUsers ? 0u : 2u);
  }
}

}  // namespace
}  // namespace dalvo
