/*
 * Tests the Add...Copy methods, which store a new entry built from the caller's value and return
 * the new id. The checks cover ids that double as stamps, a separate text record for each copy,
 * the table and type chosen by the method's own class rather than the value's dynamic class, and
 * removal by Undo of an open step. The caller's argument is expected to come back unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Stored;
using testing::Tx;

// Uses the query fixture for Tx and Add and adds nothing of its own.
class EntryCopiesTest : public testing::QueryTest {};

// Two copies of one value get distinct ids. Each is stored with its stamp equal to its id, its own
// description record and the in-memory convertedAmount.
TEST_F(EntryCopiesTest, EachCopyGetsANewIdThatIsAlsoItsStamp) {
  TTransaction t = Tx().From(1, 5).Description(u"Tea").t;
  t.convertedAmount = 3;  // in-memory values travel along
  const uint64_t first = db.AddTransactionCopy(t);
  const uint64_t second = db.AddTransactionCopy(t);
  EXPECT_NE(first, second);
  const TTransaction& stored = *Stored<TTransaction>(db, first);
  EXPECT_EQ(stored.header.stamp, first);
  EXPECT_EQ(stored.convertedAmount, 3);
  EXPECT_EQ(db.TextOf(stored.descriptionId), u"Tea");
  EXPECT_NE(stored.descriptionId, Stored<TTransaction>(db, second)->descriptionId);
  EXPECT_EQ(t.header.id, 0u);  // the caller's entry is untouched
  EXPECT_EQ(t.descriptionId, 0u);
}

// Copying a stored entry whose texts are not loaded still gives the copy a new description record
// holding the original's text. Deleting the original therefore leaves the copy's text in place.
TEST_F(EntryCopiesTest, ACopyOfAStoredEntryGetsTextsOfItsOwn) {
  const uint64_t original = Add(Tx().From(1, 5).Description(u"Tea"));
  const TTransaction& stored = *Stored<TTransaction>(db, original);
  // Taken without texts: the description is named by id only.
  const TTransaction copyWithoutTexts = stored;
  const uint64_t copy = db.AddTransactionCopy(copyWithoutTexts);
  const TTransaction& added = *Stored<TTransaction>(db, copy);
  EXPECT_NE(added.descriptionId, stored.descriptionId);
  EXPECT_EQ(db.TextOf(added.descriptionId), u"Tea");

  // Deleting either leaves the other's text in place.
  ASSERT_TRUE(db.DeleteEntry(kTableTransactions, original, true));
  EXPECT_EQ(db.TextOf(added.descriptionId), u"Tea");

  // A copy with texts loaded and changed keeps the change.
  TTransaction edited = added;
  edited.LoadTexts(db);
  edited.description = u"Coffee";
  // Loaded and edited texts get a record of their own, and added's record still reads "Tea"
  // afterwards.
  const uint64_t third = db.AddTransactionCopy(edited);
  EXPECT_EQ(db.TextOf(Stored<TTransaction>(db, third)->descriptionId), u"Coffee");
  EXPECT_EQ(db.TextOf(added.descriptionId), u"Tea");
}

// Binding a schedule to a TTransaction reference and passing it to AddTransactionCopy stores a
// plain transaction with kTypeTransaction.
TEST_F(EntryCopiesTest, EveryClassIsStoredInItsTableAndAScheduleHandedAsTransactionIsNone) {
  TScheduledTransaction schedule;
  schedule.rule.kind = TScheduleRule::kWeekly;
  const uint64_t scheduleId = db.AddScheduledTransactionCopy(schedule);
  EXPECT_EQ(Stored<TScheduledTransaction>(db, scheduleId)->rule.kind, TScheduleRule::kWeekly);

  const TTransaction& asTransaction = schedule;
  const uint64_t plain = db.AddTransactionCopy(asTransaction);
  EXPECT_EQ(db.FindEntry(plain, kTableTransactions)->header.typeCode, kTypeTransaction);

  TEvent event;
  event.description = u"Call";
  const uint64_t eventId = db.AddEventCopy(event);
  EXPECT_EQ(db.TextOf(Stored<TEvent>(db, eventId)->descriptionId), u"Call");
  TScheduledEvent scheduledEvent;
  const uint64_t scheduledEventId = db.AddScheduledEventCopy(scheduledEvent);
  EXPECT_NE(Stored<TScheduledEvent>(db, scheduledEventId), nullptr);
}

// An add made while a step is open is recorded into that step, so Undo removes the entry.
TEST_F(EntryCopiesTest, AnAddInAnOpenStepIsUndoneWithIt) {
  db.NewUndoStep(kUndoAdd);
  const uint64_t id = db.AddTransactionCopy(Tx().From(1, 5).t);
  db.Undo();
  EXPECT_FALSE(db.EntryExists(id, kTableTransactions));
}

}  // namespace
}  // namespace dalvo
