/*
 * Tests the undo history of the core store. Changes are recorded in numbered steps that
 * NewUndoStep opens, and Undo, Redo and DiscardUndoStep move through them. The history is capped,
 * and opening a step drops the redo steps above it together with the entry objects they hold. Much
 * of the file checks stamps: a version that undo or redo brings back gets a stamp above the record
 * it displaces, so a later merge keeps it. An undone import instead keeps its stamps and leaves no
 * deletion records. LiveTestEntries counts live test objects to show when steps free the versions
 * they hold.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::GeneralNote;
using testing::LiveTestEntries;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TransactionNote;

// The step number 0 minus 1 wraps to in 32-bit unsigned arithmetic, 2^32 - 1.
constexpr uint32_t kBelowZero = 4294967295u;

// With an empty history, every call leaves the number at 0 and the count at 0.
TEST(UndoHistoryTest, WithoutStepsNothingHappens) {
  TestCoreDB db;
  EXPECT_EQ(db.CanUndo(), kUndoNone);
  EXPECT_EQ(db.CanRedo(), kUndoNone);
  db.Undo();
  db.Redo();
  db.DiscardUndoStep();
  EXPECT_EQ(db.CurrentUndoStep(), 0u);
  EXPECT_EQ(db.UndoStepCount(), 0u);
}

// The trace runs: opening a step makes 1, discarding it makes 0, a change with no open step makes
// step 0, discarding that wraps below zero, and the next step opened is 0 again.
TEST(UndoHistoryTest, StepNumbersWrapBelowZero) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  EXPECT_EQ(db.CurrentUndoStep(), 1u);
  db.DiscardUndoStep();
  EXPECT_EQ(db.CurrentUndoStep(), 0u);

  // A change with no step opened lands in a step of kind 0 under the number.
  db.StoreText(0, u"unasked");
  ASSERT_NE(db.FindUndoStep(0), nullptr);
  EXPECT_EQ(db.FindUndoStep(0)->kind, kUndoNone);
  EXPECT_EQ(db.CanUndo(), kUndoNone);  // offers nothing to undo
  db.DiscardUndoStep();
  EXPECT_EQ(db.CurrentUndoStep(), kBelowZero);
  EXPECT_EQ(db.TextPool().Size(), 1u);  // discarding keeps the change
  db.NewUndoStep(kUndoEdit);
  EXPECT_EQ(db.CurrentUndoStep(), 0u);
}

TEST(UndoHistoryTest, SixtyActionsLeaveFiftyOneStepsThatUndoAndRedoInOrder) {
  TestClock clock;
  TestCoreDB db;
  std::vector<uint64_t> ids;
  for (int i = 1; i <= 60; ++i) {
    db.NewUndoStep(kUndoAdd);
    // Titles repeat every ten notes, yet each note gets its own text id, as the final pool size of
    // 60 shows.
    ids.push_back(db.AddNote<GeneralNote>(u"n" + std::u16string(1, char16_t(u'0' + i % 10))));
  }
  // Sixty steps numbered 1 to 60, and 51 are kept, so steps 1 to 9 are dropped.
  EXPECT_EQ(db.UndoStepCount(), 51u);
  EXPECT_EQ(db.FindUndoStep(9), nullptr);
  EXPECT_NE(db.FindUndoStep(10), nullptr);

  for (int i = 0; i < 51; ++i) {
    ASSERT_EQ(db.CanUndo(), kUndoAdd);
    db.Undo();
  }
  // After 51 undos, step 9 is current; it was dropped, so there is nothing left to undo.
  EXPECT_EQ(db.CurrentUndoStep(), 9u);
  EXPECT_EQ(db.CanUndo(), kUndoNone);
  db.Undo();
  EXPECT_EQ(db.CurrentUndoStep(), 9u);
  // The nine oldest actions are beyond reach and stay.
  EXPECT_EQ(db.EntryTable(kTableGeneral).size(), 9u);
  // ids[8] was added in dropped step 9 and stays, while ids[9] from step 10 was undone.
  EXPECT_NE(db.FindEntry(ids[8], kTableGeneral), nullptr);
  EXPECT_EQ(db.FindEntry(ids[9], kTableGeneral), nullptr);

  for (int i = 0; i < 51; ++i) {
    ASSERT_EQ(db.CanRedo(), kUndoAdd);
    db.Redo();
  }
  EXPECT_EQ(db.CanRedo(), kUndoNone);
  EXPECT_EQ(db.CurrentUndoStep(), 60u);
  EXPECT_EQ(db.EntryTable(kTableGeneral).size(), 60u);
  EXPECT_EQ(db.TextPool().Size(), 60u);
}

TEST(UndoHistoryTest, ANewStepDropsTheRedoStepsAndTheirObjects) {
  TestClock clock;
  const int liveBefore = LiveTestEntries();
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t id = db.AddNote<GeneralNote>(u"x");
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.UpdateEntry(db.CopyOf<GeneralNote>(id)));
  // Two live objects: the edited version now stored, and the earlier version the edit step holds.
  EXPECT_EQ(LiveTestEntries(), liveBefore + 2);

  db.Undo();
  db.Undo();
  EXPECT_EQ(db.CurrentUndoStep(), 0u);
  db.Redo();
  EXPECT_EQ(db.CurrentUndoStep(), 1u);  // one below where it started
  EXPECT_EQ(db.CanRedo(), kUndoEdit);
  EXPECT_EQ(LiveTestEntries(), liveBefore + 2);  // nothing freed on the way

  // Opening a step while step 2 waits for redo drops step 2 and frees the edited version it held,
  // and the new step takes number 2.
  db.NewUndoStep(kUndoDelete);
  EXPECT_EQ(db.CanRedo(), kUndoNone);
  EXPECT_EQ(db.FindUndoStep(3), nullptr);
  EXPECT_EQ(LiveTestEntries(), liveBefore + 1);  // the edited version was in that step

  // Two steps with nothing recorded between them leave one, of the second kind.
  db.NewUndoStep(kUndoReconciliation);
  EXPECT_EQ(db.CurrentUndoStep(), 2u);
  EXPECT_EQ(db.FindUndoStep(2)->kind, kUndoReconciliation);
  EXPECT_EQ(db.UndoStepCount(), 2u);
}

TEST(UndoHistoryTest, CanUndoSkipsEmptyStepsAndCanRedoReportsEmptyOnes) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  db.AddNote<GeneralNote>(u"x");
  db.NewUndoStep(kUndoEdit);  // nothing recorded
  // The step just opened is empty, so it is not counted, and CanUndo looks past it to the add in
  // step 1.
  EXPECT_EQ(db.CanUndo(), kUndoAdd);
  EXPECT_EQ(db.CurrentUndoStep(), 1u);
  EXPECT_EQ(db.UndoStepCount(), 1u);

  db.NewUndoStep(kUndoEdit);
  // Undo steps down past the empty edit step, and that step stays available to redo.
  db.Undo();  // an empty step undone is still there to redo
  EXPECT_EQ(db.CanRedo(), kUndoEdit);
}

TEST(UndoHistoryTest, DiscardingAStepKeepsItsChangesAndUndoReachesTheStepBelow) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t added = db.AddNote<GeneralNote>(u"user action");
  db.NewUndoStep(kUndoEdit);
  const uint64_t automatic = db.AddNote<GeneralNote>(u"automatic");
  // The discarded step's changes stay but can no longer be undone, so the next Undo takes back
  // step 1 instead.
  db.DiscardUndoStep();
  EXPECT_NE(db.FindEntry(automatic, kTableGeneral), nullptr);
  EXPECT_EQ(db.CanUndo(), kUndoAdd);
  db.Undo();
  EXPECT_EQ(db.FindEntry(added, kTableGeneral), nullptr);
  EXPECT_NE(db.FindEntry(automatic, kTableGeneral), nullptr);
}

TEST(UndoHistoryTest, UndoingAnAddLeavesADeletionRecordAndRedoBringsTheSameObjectBack) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t id = db.AddNote<TransactionNote>(u"Salary", u"", {77});
  const TBaseEntry* object = db.FindEntry(id, kTableTransactions);
  const uint64_t titleId = db.Find<TransactionNote>(id)->titleId;

  // The clock moves between calls, so the checks can tell the undo stamp and the redo stamp apart.
  clock.AdvanceSeconds(5);
  db.Undo();
  EXPECT_EQ(db.FindEntry(id, kTableTransactions), nullptr);
  EXPECT_FALSE(db.TextPool().Contains(titleId));
  EXPECT_TRUE(db.EntryTable(kTableLinks).empty());
  // Undoing an add removes the entry, its title and its tag link, and leaves deletion records
  // stamped with the clock at the time of the undo.
  EXPECT_EQ(db.DeletedEntries().at(id).stamp, clock.Now());
  EXPECT_EQ(db.DeletedEntries().count(titleId), 1u);

  clock.AdvanceSeconds(5);
  db.Redo();
  // Redo puts back the very object the step kept, restamped with the current clock, and clears the
  // deletion records.
  EXPECT_EQ(db.FindEntry(id, kTableTransactions), object);
  EXPECT_EQ(object->header.stamp, clock.Now());
  EXPECT_EQ(db.Text(titleId), u"Salary");
  EXPECT_EQ(db.TextPool().At(titleId).stamp, clock.Now());
  EXPECT_EQ(db.EntryTable(kTableLinks).size(), 1u);
  EXPECT_TRUE(db.DeletedEntries().empty());
}

TEST(UndoHistoryTest, UndoingAnEditGivesTheEarlierVersionAStampAboveTheDisplacedOne) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"before");
  const TBaseEntry* before = db.FindEntry(id, kTableGeneral);
  const uint64_t titleId = db.Find<GeneralNote>(id)->titleId;

  // The edit carries a stamp ahead of the clock (written by a machine whose
  // clock ran ahead): the undo must still beat it.
  clock.AdvanceSeconds(10);
  db.NewUndoStep(kUndoEdit);
  auto copy = db.CopyOf<GeneralNote>(id);
  copy->title = u"after";
  copy->header.stamp = clock.Now() + 500;
  ASSERT_TRUE(db.UpdateEntry(std::move(copy)));
  const TBaseEntry* after = db.FindEntry(id, kTableGeneral);
  const uint64_t editStamp = after->header.stamp;
  // The stored stamp ends one above the copy's stamp of Now + 500, not at the clock value.
  EXPECT_EQ(editStamp, clock.Now() + 501);
  const uint64_t textStamp = db.TextPool().At(titleId).stamp;

  db.Undo();
  EXPECT_EQ(db.FindEntry(id, kTableGeneral), before);
  // The earlier version comes back at editStamp + 1, which is Now + 502 here, so it beats the edit
  // even though the clock is behind it.
  EXPECT_EQ(before->header.stamp, editStamp + 1);
  EXPECT_EQ(db.Text(titleId), u"before");
  EXPECT_EQ(db.TextPool().At(titleId).stamp, std::max(textStamp + 1, clock.Now()));

  clock.AdvanceSeconds(10);
  db.Redo();
  EXPECT_EQ(db.FindEntry(id, kTableGeneral), after);
  EXPECT_EQ(after->header.stamp, clock.Now());
  EXPECT_EQ(db.Text(titleId), u"after");
}

TEST(UndoHistoryTest, UndoingADeletionRestoresEntryTextsAndLinksAboveTheDeletionStamps) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<TransactionNote>(u"Rent", u"May", {31});
  const TransactionNote* object = db.Find<TransactionNote>(id);
  const uint64_t titleId = object->titleId;

  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteEntry(kTableTransactions, id, true));
  // Four records: the entry, its title and note texts, and its one tag link.
  ASSERT_EQ(db.DeletedEntries().size(), 4u);  // entry, two texts, one link
  const uint64_t deletedAt = db.DeletedEntries().at(id).stamp;
  const uint64_t titleDeletedAt = db.DeletedEntries().at(titleId).stamp;

  clock.AdvanceSeconds(-3600);  // the clock went back meanwhile
  db.Undo();
  EXPECT_EQ(db.Find<TransactionNote>(id), object);
  // With the clock an hour back, the restored stamps are deletion stamp + 1 rather than clock
  // values.
  EXPECT_EQ(object->header.stamp, deletedAt + 1);
  EXPECT_EQ(db.TextPool().At(titleId).stamp, titleDeletedAt + 1);
  EXPECT_TRUE(db.DeletedEntries().empty());
  auto copy = db.CopyOf<TransactionNote>(id);
  EXPECT_EQ(copy->title, u"Rent");
  EXPECT_EQ(copy->note, u"May");
  EXPECT_EQ(db.EntryTable(kTableLinks).size(), 1u);
}

TEST(UndoHistoryTest, UndoingAnImportKeepsStampsAndLeavesNothingThatBlocksTheNextMerge) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t shared = db.AddNote<GeneralNote>(u"shared v1");
  const uint64_t sharedStamp = db.Find<GeneralNote>(shared)->header.stamp;
  // The other copy of the database edits the shared entry and adds one.
  TestCoreDB other;
  // Loading with initialLoad set makes this database an exact copy of db.
  other.Load(db.Records(), true);
  clock.AdvanceSeconds(10);
  auto edited = other.CopyOf<GeneralNote>(shared);
  edited->title = u"shared v2";
  ASSERT_TRUE(other.UpdateEntry(std::move(edited)));
  const uint64_t incoming = other.AddNote<GeneralNote>(u"incoming", u"", {5});
  const std::vector<uint8_t> otherRecords = other.Records();

  db.NewUndoStep(kUndoImport);
  // initialLoad false merges the other copy's records into this one under the open import step.
  db.Load(otherRecords, false);
  ASSERT_NE(db.FindEntry(incoming, kTableGeneral), nullptr);
  EXPECT_EQ(db.CopyOf<GeneralNote>(shared)->title, u"shared v2");

  clock.AdvanceSeconds(100);
  db.Undo();
  EXPECT_EQ(db.FindEntry(incoming, kTableGeneral), nullptr);
  EXPECT_TRUE(db.EntryTable(kTableLinks).empty());
  EXPECT_EQ(db.CopyOf<GeneralNote>(shared)->title, u"shared v1");
  // The shared entry goes back to its pre-merge version with its old stamp, not a new one.
  EXPECT_EQ(db.Find<GeneralNote>(shared)->header.stamp, sharedStamp);
  // Neither the entry nor its texts and links left deletion records.
  EXPECT_TRUE(db.DeletedEntries().empty());

  // So merging the other copy again brings everything back, texts included.
  db.NewUndoStep(kUndoImport);
  db.Load(otherRecords, false);
  auto back = db.CopyOf<GeneralNote>(incoming);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->title, u"incoming");
  EXPECT_EQ(db.EntryTable(kTableLinks).size(), 1u);
  EXPECT_EQ(back->header.stamp, other.Find<GeneralNote>(incoming)->header.stamp);
}

// An import of a statement file adds this copy's own entries under the
// import's kind: taken back, they leave deletion records, so a merge with a
// file that was saved before the undo cannot bring them back.
TEST(UndoHistoryTest, UndoingAnImportThatMergedNothingLeavesDeletionRecordsLikeAnAdd) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoImport);
  const uint64_t imported = db.AddNote<GeneralNote>(u"imported", u"", {5});
  // The saved records hold the entry as it was before any undo.
  const std::vector<uint8_t> saved = db.Records();

  clock.AdvanceSeconds(10);
  ASSERT_EQ(db.CanUndo(), kUndoImport);
  db.Undo();
  EXPECT_EQ(db.FindEntry(imported, kTableGeneral), nullptr);
  // Unlike an undone merge, this undo leaves a deletion record, because the entry was this copy's
  // own addition.
  EXPECT_EQ(db.DeletedEntries().count(imported), 1u);
  // Redo puts the entry back above its deletion record.
  clock.AdvanceSeconds(10);
  db.Redo();
  ASSERT_NE(db.FindEntry(imported, kTableGeneral), nullptr);
  EXPECT_EQ(db.DeletedEntries().count(imported), 0u);

  clock.AdvanceSeconds(10);
  db.Undo();
  db.NewUndoStep(kUndoImport);
  // The deletion record from the last undo is newer than the stamp in the saved records, so the
  // merge does not bring the entry back, nor its tag link.
  db.Load(saved, false);
  EXPECT_EQ(db.FindEntry(imported, kTableGeneral), nullptr);
  EXPECT_TRUE(db.EntryTable(kTableLinks).empty());
}

TEST(UndoHistoryTest, AnEntryChangedAfterTheStepIsKeptInTheStepAndComesBackOnRedo) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"v1");
  db.NewUndoStep(kUndoEdit);
  auto v2 = db.CopyOf<GeneralNote>(id);
  v2->value = 2;
  ASSERT_TRUE(db.UpdateEntry(std::move(v2)));
  // An automatic change in a discarded step.
  db.NewUndoStep(kUndoEdit);
  auto v3 = db.CopyOf<GeneralNote>(id);
  v3->value = 3;
  ASSERT_TRUE(db.UpdateEntry(std::move(v3)));
  // Discarding keeps value 3 in place and still reachable from the edit step below.
  db.DiscardUndoStep();
  const int live = LiveTestEntries();

  db.Undo();
  // One undo takes the entry back to its state before the edit step: value 0, the default in
  // AddNote.
  EXPECT_EQ(db.Find<GeneralNote>(id)->value, 0u);
  db.Redo();
  // Redo brings back the latest version, 3, and not the 2 the edit step recorded, and it does so
  // without making or freeing any object.
  EXPECT_EQ(db.Find<GeneralNote>(id)->value, 3u);
  EXPECT_EQ(LiveTestEntries(), live);
}

TEST(UndoHistoryTest, AnAddedEntryTheUserMayNotDeleteStaysWhileTheRestIsUndone) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t locked = db.AddNote<GeneralNote>(u"locked");
  const uint64_t free = db.AddNote<GeneralNote>(u"free");
  // Passing (1, 0, 7) sets hidden, clears readOnly and makes user 7 the owner; the user then
  // logged in is 5.
  db.Find<GeneralNote>(locked)->SetAccess(1, 0, 7);
  db.LogIn(5);
  db.Undo();
  EXPECT_NE(db.FindEntry(locked, kTableGeneral), nullptr);
  EXPECT_EQ(db.FindEntry(free, kTableGeneral), nullptr);
}

}  // namespace
}  // namespace dalvo

namespace dalvo {
namespace {

// One step that changes the same entry and text twice, or adds and then
// changes them, is taken back whole by one undo and replayed by one redo.
TEST(UndoHistoryTest, ThingsChangedTwiceInOneStepGoBackToTheirStateBeforeIt) {
  testing::TestClock clock;
  testing::TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  uint64_t kept = db.AddNote<testing::GeneralNote>(u"v0", u"", {}, 0);
  db.NewUndoStep(kUndoEdit);
  uint64_t added = 0;
  // The first pass edits kept to v1 and adds a note; the second edits kept to v2 and edits the
  // added note.
  for (uint64_t value : {1u, 2u}) {
    auto copy = db.CopyOf<testing::GeneralNote>(kept);
    copy->title = value == 1 ? u"v1" : u"v2";
    copy->value = value;
    ASSERT_TRUE(db.UpdateEntry(std::move(copy)));
    if (value == 1) {
      added = db.AddNote<testing::GeneralNote>(u"new", u"", {}, 10);
    } else {
      auto changed = db.CopyOf<testing::GeneralNote>(added);
      changed->title = u"newer";
      changed->value = 11;
      ASSERT_TRUE(db.UpdateEntry(std::move(changed)));
    }
  }
  db.Undo();
  EXPECT_EQ(db.Find<testing::GeneralNote>(kept)->value, 0u);
  EXPECT_EQ(db.CopyOf<testing::GeneralNote>(kept)->title, u"v0");
  // One undo takes back the whole step: kept returns to v0, and the note added inside the step is
  // removed.
  EXPECT_EQ(db.Find<testing::GeneralNote>(added), nullptr);
  db.Redo();
  EXPECT_EQ(db.Find<testing::GeneralNote>(kept)->value, 2u);
  EXPECT_EQ(db.CopyOf<testing::GeneralNote>(kept)->title, u"v2");
  ASSERT_NE(db.Find<testing::GeneralNote>(added), nullptr);
  // Redo replays the last state of each within the step, not the first.
  EXPECT_EQ(db.CopyOf<testing::GeneralNote>(added)->title, u"newer");
}

}  // namespace
}  // namespace dalvo
