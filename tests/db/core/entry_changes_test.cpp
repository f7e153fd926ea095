/*
 * Tests AddEntry, UpdateEntry and DeleteEntry on a TestCoreDB while a TestClock is held. Each test
 * makes a change and checks three places together: the stored table entry, the shared text pool,
 * and what the current undo step and DeletedEntries received. Refusals are checked by taking
 * LiveTestEntries and the pool size before the call and comparing them after, so a refused object
 * must be destroyed and the store left as it was. Access is driven by LogIn, and user 0 passes the
 * checks reserved for the administrator.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::EventNote;
using testing::GeneralNote;
using testing::LiveTestEntries;
using testing::TestClock;
using testing::TestCoreDB;
using testing::TestUser;
using testing::TransactionNote;

using TAdded = TUndoHistoryItem::TAddedEntry;

TEST(AddEntryTest, FilesTheEntryWithStampEqualToIdAndMovesItsTextsToThePool) {
  TestClock clock;
  TestCoreDB db;
  // The step is opened before the add so that the additions, texts and tag links are recorded in
  // it and can be read back below.
  db.NewUndoStep(kUndoAdd);
  auto event = std::make_unique<EventNote>();
  event->title = u"Dentist";
  event->tagIds = {900, 901};
  const uint64_t id = TCoreDB::NewId();
  // AddEntry returns the id it filed the entry under, so success shows as the same id coming back;
  // a refusal returns 0.
  EXPECT_EQ(db.AddEntry(std::move(event), id), id);

  auto* stored = static_cast<EventNote*>(db.GetEntry(id, kTableEvents));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->header.stamp, id);
  // The stored object keeps only text ids: its strings move into the pool and its tag list is
  // stored as separate link entries.
  EXPECT_TRUE(stored->title.empty());
  EXPECT_TRUE(stored->tagIds.empty());
  EXPECT_EQ(stored->noteId, 0u);  // an empty text takes no id
  EXPECT_EQ(db.Text(stored->titleId), u"Dentist");

  const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
  ASSERT_EQ(step.addedEntries.size(), 3u);  // the two tag links first
  EXPECT_EQ(step.addedEntries.back(), (TAdded{kTableEvents, id}));
  // Only the title is listed as a created text, because the empty note got no id.
  EXPECT_EQ(step.createdTexts, std::vector<uint64_t>{stored->titleId});
  EXPECT_TRUE(step.savedEntries.empty());
  EXPECT_TRUE(step.savedTexts.empty());

  // CopyOf rebuilds a detached object, filling its title from the pool and its tag list from the
  // stored links.
  auto copy = db.CopyOf<EventNote>(id);
  EXPECT_EQ(copy->title, u"Dentist");
  EXPECT_EQ(copy->tagIds, (std::vector<uint64_t>{}));  // tags 900, 901 do not exist
}

TEST(AddEntryTest, RefusesIdZeroAndAnIdAlreadyStoredWithoutTouchingTheStore) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"first");
  // Snapshots taken after the first note is stored, so every refusal below must leave both numbers
  // unchanged.
  const int live = LiveTestEntries();
  const size_t poolSize = db.TextPool().Size();

  auto second = std::make_unique<GeneralNote>();
  second->title = u"second";
  // A second entry under an id already in the same table is refused with 0.
  EXPECT_EQ(db.AddEntry(std::move(second), id), 0u);
  EXPECT_EQ(db.AddEntry(std::make_unique<GeneralNote>(), 0), 0u);
  EXPECT_EQ(db.AddEntry(nullptr, TCoreDB::NewId()), 0u);

  EXPECT_EQ(LiveTestEntries(), live);  // the refused objects are destroyed
  EXPECT_EQ(db.TextPool().Size(), poolSize);
  EXPECT_EQ(db.Text(db.Find<GeneralNote>(id)->titleId), u"first");
  // The table still holds one entry, so no refused object was filed.
  EXPECT_EQ(db.EntryTable(kTableGeneral).size(), 1u);
  // The same id in another table is another entry.
  EXPECT_EQ(db.AddEntry(std::make_unique<TransactionNote>(), id), id);
}

TEST(UpdateEntryTest, RefusalsDestroyTheObjectAndRecordNothing) {
  TestClock clock;
  TestCoreDB db;
  auto order = std::make_unique<TSortOrder>();
  const uint64_t orderId = db.AddEntry(std::move(order), TCoreDB::NewId());
  const uint64_t locked = db.AddNote<GeneralNote>(u"locked");
  // Owner 7 with the first access flag set; the refusal under user 5 below depends on it.
  db.Find<GeneralNote>(locked)->SetAccess(1, 0, 7);
  // The step is opened before the refusals so it can be shown to stay empty.
  db.NewUndoStep(kUndoEdit);
  const int live = LiveTestEntries();

  auto absent = std::make_unique<GeneralNote>();
  // This id was never stored, so there is nothing to replace.
  absent->header.id = TCoreDB::NewId();
  EXPECT_FALSE(db.UpdateEntry(std::move(absent)));
  auto otherClass = std::make_unique<TTag>();  // same table, other type code
  otherClass->header.id = orderId;
  EXPECT_FALSE(db.UpdateEntry(std::move(otherClass)));
  // User 5 is not owner 7, so the copy of the locked note is refused.
  db.LogIn(5);
  EXPECT_FALSE(db.UpdateEntry(db.CopyOf<GeneralNote>(locked)));
  EXPECT_FALSE(db.UpdateEntry(nullptr));

  EXPECT_EQ(LiveTestEntries(), live);
  EXPECT_TRUE(db.FindUndoStep(db.CurrentUndoStep())->IsEmpty());
  // The stored sort order still has its own type code, so the refused TTag replaced nothing.
  EXPECT_EQ(db.Find<TSortOrder>(orderId)->header.typeCode, kTypeSortOrder);

  db.LogIn(7);  // the owner may
  EXPECT_TRUE(db.UpdateEntry(db.CopyOf<GeneralNote>(locked)));
}

TEST(UpdateEntryTest, NewStampIsAboveTheOneTheVersionCarriesOrTheClock) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"x");
  struct Case {
    int64_t clockOffset;  // seconds relative to now
    bool freshObject;     // a new object with stamp 0 instead of a copy
  };
  // Offsets accumulate: the second case brings the clock back to where it started and the third
  // leaves it there; clock units are 10000 per second, so 100 s is 1000000.
  for (const Case& c : {Case{-100, false}, Case{+100, false}, Case{0, true}}) {
    // Read on every round, since each accepted update raised the stored stamp.
    const uint64_t stored = db.Find<GeneralNote>(id)->header.stamp;
    clock.AdvanceSeconds(c.clockOffset);
    std::unique_ptr<GeneralNote> next =
        c.freshObject ? std::make_unique<GeneralNote>() : db.CopyOf<GeneralNote>(id);
    // A fresh object carries no id, so it is given the stored one to aim at that entry.
    next->header.id = id;
    ASSERT_TRUE(db.UpdateEntry(std::move(next)));
    // A fresh object displaces the stored version as a copy does: with the
    // clock not ahead of the stored stamp it still lands above it.
    EXPECT_EQ(db.Find<GeneralNote>(id)->header.stamp, std::max(stored + 1, clock.Now()))
        << c.clockOffset;
  }
}

TEST(UpdateEntryTest, TextsAreUpdatedInPlaceAndTheReplacedObjectGoesToTheStep) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"title", u"note");
  const GeneralNote* original = db.Find<GeneralNote>(id);
  // Ids and the title's stamp are saved before the edit so reuse and raising can be checked after
  // it.
  const uint64_t titleId = original->titleId, noteId = original->noteId;
  const uint64_t titleStamp = db.TextPool().At(titleId).stamp;

  db.NewUndoStep(kUndoEdit);
  auto copy = db.CopyOf<GeneralNote>(id);
  copy->title = u"Title";  // a change of case is a change
  copy->note.clear();      // an emptied text is released
  ASSERT_TRUE(db.UpdateEntry(std::move(copy)));

  const GeneralNote* stored = db.Find<GeneralNote>(id);
  // The title keeps its text id; only the pooled string and its stamp change.
  EXPECT_EQ(stored->titleId, titleId);
  EXPECT_EQ(stored->noteId, 0u);
  EXPECT_EQ(db.Text(titleId), u"Title");
  EXPECT_GT(db.TextPool().At(titleId).stamp, titleStamp);
  EXPECT_FALSE(db.TextPool().Contains(noteId));
  // The released note text leaves a deletion record whose version field is kTypeText.
  EXPECT_EQ(db.DeletedEntries().at(noteId).version, kTypeText);

  const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
  ASSERT_EQ(step.savedEntries.size(), 1u);
  // The replaced object itself moves into the step and is not destroyed.
  EXPECT_EQ(step.savedEntries[0].get(), original);
  EXPECT_EQ(static_cast<const GeneralNote*>(original)->noteId, noteId);  // kept for Undo
  ASSERT_EQ(step.savedTexts.size(), 2u);
  // Each saved text holds its id, its stamp and its text before the change; the title comes first,
  // then the note.
  EXPECT_EQ(step.savedTexts[0], (TUndoHistoryItem::TUndoString{titleId, titleStamp, u"title"}));
  EXPECT_EQ(step.savedTexts[1].text, u"note");

  // A version whose text id is 0 gets a fresh text; the old one stays.
  auto fresh = db.CopyOf<GeneralNote>(id);
  // With its text id cleared, the title is filed as a new text rather than overwriting the old
  // one.
  fresh->titleId = 0;
  fresh->title = u"new";
  ASSERT_TRUE(db.UpdateEntry(std::move(fresh)));
  EXPECT_NE(db.Find<GeneralNote>(id)->titleId, titleId);
  // The old text keeps what the previous update wrote, because nothing released it.
  EXPECT_EQ(db.Text(titleId), u"Title");
}

TEST(UpdateEntryTest, OnlyTheAdministratorChangesOwnersAndOnlyOwnersChangeFlags) {
  TestClock clock;
  struct Case {
    uint64_t user;
    uint64_t storedOwner;
    uint64_t expectedOwner;
    uint8_t expectedFlags;  // the copy asks for owner 5 and both flags set
  };
  // Each row: logged-in user, stored owner, the owner expected after the update, and the flag
  // value expected after it.
  const Case cases[] = {
      {5, 7, 7, 0},  // a non-owner's replacement keeps owner and flags
      {7, 7, 7, 1},  // the owner sets flags but keeps ownership
      {0, 7, 5, 1},  // the administrator changes both
  };
  for (const Case& c : cases) {
    // A new database for each case, so no owner or flags carry over from the previous row.
    TestCoreDB db;
    const uint64_t id = db.AddNote<GeneralNote>(u"x");
    // Stored entry starts with both flags clear and the row's owner.
    db.Find<GeneralNote>(id)->SetAccess(0, 0, c.storedOwner);
    db.LogIn(c.user);
    auto copy = db.CopyOf<GeneralNote>(id);
    copy->SetAccess(1, 1, 5);
    ASSERT_TRUE(db.UpdateEntry(std::move(copy)));
    const THeader& h = db.Find<GeneralNote>(id)->header;
    EXPECT_EQ(h.ownerId, c.expectedOwner) << c.user;
    EXPECT_EQ(h.hidden, c.expectedFlags) << c.user;
    EXPECT_EQ(h.readOnly, c.expectedFlags) << c.user;
  }
}

TEST(DeleteEntryTest, RefusesIdZeroOtherTablesAndReadOnlyEntriesOfOthers) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t id = db.AddNote<GeneralNote>(u"x");
  db.Find<GeneralNote>(id)->SetAccess(1, 0, 7);
  // Id 0 is refused outright.
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, 0, true));
  // The note is in the general table, so asking the transactions table finds nothing.
  EXPECT_FALSE(db.DeleteEntry(kTableTransactions, id, true));
  EXPECT_FALSE(db.DeleteEntry(17, id, true));
  db.LogIn(5);
  // User 5 is neither the owner nor the administrator, and the note is read-only.
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, id, true));
  // The refusals recorded no deletion.
  EXPECT_TRUE(db.DeletedEntries().empty());
  db.LogIn(7);
  EXPECT_TRUE(db.DeleteEntry(kTableGeneral, id, true));
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, id, true));  // the first record stays
  // The record's version field holds the class type code of the entry that was deleted.
  EXPECT_EQ(db.DeletedEntries().at(id).version, GeneralNote::kTypeCode);
}

TEST(DeleteEntryTest, DeletingMovesEntryThenLinksToTheStepAndFilesDeletionRecords) {
  TestClock clock;
  // Both runs are identical except whether the entry itself leaves a deletion record.
  for (bool recordDeletion : {true, false}) {
    TestCoreDB db;
    // Title, note and two tags, so the entry brings two texts and two link entries with it.
    const uint64_t id = db.AddNote<TransactionNote>(u"Rent", u"May", {31, 32});
    TEntryList links;
    db.GetLinkedEntries(id, kTypeTag, links);
    ASSERT_EQ(links.size(), 2u);
    const TransactionNote* stored = db.Find<TransactionNote>(id);
    const uint64_t titleId = stored->titleId, noteId = stored->noteId;
    const uint64_t stamp = stored->header.stamp;
    // Flags are set and the owner is 0 here, so the expected deletion record below can be compared
    // against these values.
    db.Find<TransactionNote>(id)->SetAccess(1, 1, 0);

    db.NewUndoStep(kUndoDelete);
    ASSERT_TRUE(db.DeleteEntry(kTableTransactions, id, recordDeletion));
    EXPECT_EQ(db.FindEntry(id, kTableTransactions), nullptr);

    const TUndoHistoryItem& step = *db.FindUndoStep(db.CurrentUndoStep());
    // The entry is saved first, then its links in the order GetLinkedEntries gave them.
    ASSERT_EQ(step.savedEntries.size(), 3u);
    EXPECT_EQ(step.savedEntries[0].get(), stored);
    EXPECT_EQ(step.savedEntries[1].get(), links[0]);
    EXPECT_EQ(step.savedEntries[2].get(), links[1]);
    // The title's text is saved before the note's.
    ASSERT_EQ(step.savedTexts.size(), 2u);
    EXPECT_EQ(step.savedTexts[0].text, u"Rent");
    EXPECT_EQ(step.savedTexts[1].text, u"May");

    // Texts and links always leave records; the entry only when asked to.
    const TDeletedEntries& deleted = db.DeletedEntries();
    EXPECT_EQ(deleted.count(titleId) + deleted.count(noteId), 2u);
    EXPECT_EQ(deleted.count(links[0]->header.id) + deleted.count(links[1]->header.id), 2u);
    ASSERT_EQ(deleted.count(id), recordDeletion ? 1u : 0u);
    if (recordDeletion) {
      // The record's stamp follows the update rule, one above the entry's stamp or the clock,
      // whichever is larger, with kTypeDeletion as its type code and the class code as its
      // version.
      EXPECT_EQ(deleted.at(id), (THeader{id, std::max(stamp + 1, clock.Now()), 0, kTypeDeletion,
                                         TransactionNote::kTypeCode, 0, 1, 1}));
    }
  }
}

TEST(UserEntriesTest, OnlyTheAdministratorAddsOrDeletesUsersAndUsersEditOnlyThemselves) {
  TestClock clock;
  TestCoreDB db;
  // Both users are added before any LogIn, under the user that the checks here treat as
  // administrator.
  const uint64_t anna = db.AddNote<TestUser>(u"Anna");
  const uint64_t ben = db.AddNote<TestUser>(u"Ben");
  // A 0 here would mean the add was refused, and the rest of the test would prove nothing.
  ASSERT_NE(anna, 0u);

  db.LogIn(anna);
  const int live = LiveTestEntries();
  // A non-administrator's new user is refused, and the object handed in is destroyed.
  EXPECT_EQ(db.AddNote<TestUser>(u"Carl"), 0u);
  EXPECT_EQ(LiveTestEntries(), live);
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, ben, true));
  // A user may not delete even their own entry.
  EXPECT_FALSE(db.DeleteEntry(kTableGeneral, anna, true));
  EXPECT_FALSE(db.UpdateEntry(db.CopyOf<TestUser>(ben)));
  auto self = db.CopyOf<TestUser>(anna);
  self->note = u"new hint";
  // A user may replace only their own user entry.
  EXPECT_TRUE(db.UpdateEntry(std::move(self)));
  // Other classes are not affected.
  EXPECT_NE(db.AddNote<GeneralNote>(u"note"), 0u);

  // After LogIn(0) the same calls that were refused above succeed.
  db.LogIn(0);
  EXPECT_TRUE(db.UpdateEntry(db.CopyOf<TestUser>(ben)));
  EXPECT_TRUE(db.DeleteEntry(kTableGeneral, ben, true));
  EXPECT_NE(db.AddNote<TestUser>(u"Carl"), 0u);
}

}  // namespace
}  // namespace dalvo
