/*
 * Tests EnterDueTransactions and EnterDueEvents, which store each schedule occurrence due by the
 * earlier of today and the limit, and return later ones up to the limit as planned copies. A
 * stored entry gets the OccurrenceId of its day, schedule and kind as both id and stamp, its own
 * copies of the texts, and no undo step. The schedule's start then moves past what was entered, so
 * repeated calls and reloads enter nothing twice. Planned copies, virtual schedules, deleted
 * accounts, colliding occurrence ids, moved starts, per-user visibility and events are each
 * covered, using EnterDue, TransactionIds and the other helpers of the shared ScheduleTest base.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/db/scheduler/schedule_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::EveryDay;
using testing::EveryDays;
using testing::Stored;

class DueOccurrencesTest : public testing::ScheduleTest {
 protected:
  uint64_t Occurrence(int32_t day, uint64_t scheduleId, uint8_t kind) {
    return TDalvoDB::OccurrenceId(ADate(day), scheduleId, kind);
  }

  // The user edits the schedule's start day.
  void MoveStart(uint64_t scheduleId, int32_t day) {
    // The edit goes through UpdateEntry as a user's change would, with texts loaded first so the
    // stored copy keeps them.
    auto edited = std::make_unique<TScheduledTransaction>(StoredSchedule(scheduleId));
    edited->LoadTexts(db);
    edited->rule.firstDay = ADate(day);
    ASSERT_TRUE(db.UpdateEntry(std::move(edited)));
  }
};

TEST_F(DueOccurrencesTest, EntersEachDueDayOnceUnderItsOccurrenceIdWithoutUndo) {
  // EveryDay builds a weekly rule on every weekday, so yesterday and today are both due.
  const uint64_t schedule = AddSchedule(EveryDay(kToday - 1));
  const uint64_t stampBefore = StoredSchedule(schedule).header.stamp;
  const uint32_t stepBefore = db.CurrentUndoStep();
  const size_t stepsBefore = db.UndoStepCount();

  // With the limit at today there is nothing beyond it to plan, so no copies come back.
  EXPECT_TRUE(EnterDue(kToday).empty());

  const uint64_t yesterdayId = Occurrence(kToday - 1, schedule, TScheduleRule::kWeekly);
  const uint64_t todayId = Occurrence(kToday, schedule, TScheduleRule::kWeekly);
  // The ids come out ascending because each occurrence id grows with its day.
  EXPECT_EQ(TransactionIds(), (std::vector<uint64_t>{yesterdayId, todayId}));
  const TTransaction& entered = *Stored<TTransaction>(db, todayId);
  EXPECT_EQ(entered.date, ADate(kToday));
  // The stamp equals the occurrence id, unlike a transaction applied at once, which gets a current
  // stamp.
  EXPECT_EQ(entered.header.stamp, todayId);
  EXPECT_EQ(entered.sourceAccountId, cash);
  EXPECT_EQ(entered.amountPaid, 25.0);
  EXPECT_EQ(entered.plannedCopy, 0);
  // Its texts are its own, not the schedule's.
  EXPECT_EQ(db.TextOf(entered.descriptionId), u"Rent");
  // A text id of its own means a later edit of the schedule or of another entry cannot change this
  // entry's description.
  EXPECT_NE(entered.descriptionId, StoredSchedule(schedule).descriptionId);
  EXPECT_NE(entered.descriptionId, Stored<TTransaction>(db, yesterdayId)->descriptionId);

  // A weekly rule moves one day past the last entered occurrence.
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(kToday + 1));
  // The stamp rises by two here and not at all after the empty second call, so a schedule with
  // nothing due is not stored again.
  EXPECT_EQ(StoredSchedule(schedule).header.stamp, stampBefore + 2);
  EXPECT_EQ(db.CurrentUndoStep(), stepBefore);
  EXPECT_EQ(db.UndoStepCount(), stepsBefore);

  // A second call finds nothing due.
  EXPECT_TRUE(EnterDue(kToday).empty());
  EXPECT_EQ(TransactionIds().size(), 2u);
  EXPECT_EQ(StoredSchedule(schedule).header.stamp, stampBefore + 2);
}

TEST_F(DueOccurrencesTest, LaterDaysUpToTheLimitComeBackAsPlannedCopies) {
  // Every 4 days from kToday - 1 with limit kToday + 10 gives kToday - 1, which is due and stored,
  // and kToday + 3 and kToday + 7, which come back as copies; kToday + 11 lies past the limit.
  const uint64_t schedule = AddSchedule(EveryDays(kToday - 1, 4));

  const TTransactions planned = EnterDue(kToday + 10);
  ASSERT_EQ(planned.size(), 2u);
  std::vector<uint64_t> firstIds;
  for (const TTransaction& p : planned) {
    EXPECT_EQ(p.plannedCopy, 1);
    EXPECT_EQ(p.scheduleId, schedule);
    // Copies are never stored: their stamp is 0, their text sits in description rather than under
    // a text id, and the table lacks their ids.
    EXPECT_EQ(p.header.stamp, 0u);
    EXPECT_EQ(p.description, u"Rent");
    EXPECT_EQ(p.descriptionId, 0u);
    EXPECT_FALSE(db.EntryExists(p.header.id, kTableTransactions));
    firstIds.push_back(p.header.id);
  }
  EXPECT_EQ(planned.front().date, ADate(kToday + 3));
  EXPECT_EQ(planned.back().date, ADate(kToday + 7));
  EXPECT_EQ(TransactionIds().size(), 1u);  // only the day before today

  // The start does not move past planned days, so a second call returns the same two days, but
  // under new ids.
  const TTransactions again = EnterDue(kToday + 10);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again.front().date, ADate(kToday + 3));
  EXPECT_NE(again.front().header.id, firstIds[0]);
  EXPECT_NE(again.back().header.id, firstIds[1]);
}

TEST_F(DueOccurrencesTest, AWrittenAndReloadedDatabaseEntersNothingTwice) {
  // Every 3 days from kToday - 6 enters kToday - 6, kToday - 3 and today.
  const uint64_t schedule = AddSchedule(EveryDays(kToday - 6, 3));
  EnterDue(kToday);
  const std::vector<uint64_t> entered = TransactionIds();
  ASSERT_EQ(entered.size(), 3u);

  MemoryOutputStream out;
  db.WriteRecords(out);
  testing::TestDalvoDB reloaded;
  MemoryInputStream in(out.Bytes());
  // The moved start is written with the schedule, so the reloaded database finds nothing due
  // today.
  reloaded.LoadRecords(in, true);
  TTransactions planned;
  reloaded.EnterDueTransactions(ADate(kToday), planned);
  std::vector<uint64_t> reloadedIds;
  for (const auto& [id, entry] : reloaded.EntryTable(kTableTransactions)) reloadedIds.push_back(id);
  EXPECT_EQ(reloadedIds, entered);

  // A day later the next occurrence joins, once.
  env.today = kToday + 3;
  // Calling twice on the same day still adds only the occurrence at kToday + 3.
  reloaded.EnterDueTransactions(ADate(kToday + 3), planned);
  reloaded.EnterDueTransactions(ADate(kToday + 3), planned);
  EXPECT_EQ(reloaded.EntryTable(kTableTransactions).size(), 4u);
  EXPECT_TRUE(reloaded.EntryExists(Occurrence(kToday + 3, schedule, 2), kTableTransactions));
}

TEST_F(DueOccurrencesTest, ALimitBeforeTodayEntersOnlyUpToTheLimit) {
  // A daily rule from kToday - 10 with limit kToday - 8 enters three days and moves the start to
  // kToday - 7; the limit lies before today, so nothing is planned.
  const uint64_t schedule = AddSchedule(EveryDays(kToday - 10, 1));
  EXPECT_TRUE(EnterDue(kToday - 8).empty());
  EXPECT_EQ(TransactionIds().size(), 3u);
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(kToday - 7));

  // The next call enters kToday - 7 through today, eight more, for 11 in all.
  EnterDue(kToday);
  EXPECT_EQ(TransactionIds().size(), 11u);
}

TEST_F(DueOccurrencesTest, AMovedBackStartReentersOnlyWhatIsMissing) {
  const uint64_t schedule = AddSchedule(EveryDays(kToday - 2, 1));
  EnterDue(kToday);
  const uint64_t deleted = Occurrence(kToday - 1, schedule, 2);
  ASSERT_TRUE(db.DeleteEntry(kTableTransactions, deleted, true));

  // Deleted after entry: the start has moved past it.
  EnterDue(kToday);
  EXPECT_FALSE(db.EntryExists(deleted, kTableTransactions));

  // Moving the start back makes kToday - 2 through today due again; the two still stored stay
  // single and only the deleted one is entered again.
  MoveStart(schedule, kToday - 2);
  EnterDue(kToday);
  EXPECT_EQ(TransactionIds(), (std::vector<uint64_t>{Occurrence(kToday - 2, schedule, 2), deleted,
                                                     Occurrence(kToday, schedule, 2)}));
}

TEST_F(DueOccurrencesTest, TwoSchedulesWithOneOccurrenceIdBothEnterTheirPayment) {
  // Offsets 86400 * k + 10 with kind 3 and 86400 * m + 11 with kind 2 both
  // add 13 to the day's part of the id.
  const uint64_t first = AddSchedule(EveryDay(kToday), {}, 86400ull * 1000000 + 10);
  const uint64_t second = AddSchedule(EveryDays(kToday, 7), {}, 86400ull * 2000000 + 11, bank, 0);
  const uint64_t sharedId = Occurrence(kToday, first, TScheduleRule::kWeekly);
  // Ids follow day * 86400 + schedule id mod 86400 + kind, as OccurrenceIdTest shows, so both
  // schedules map today onto one id.
  ASSERT_EQ(sharedId, Occurrence(kToday, second, TScheduleRule::kEveryNDays));

  // The schedule with the lower id takes the shared id; the other, finding it taken, is stored
  // under a fresh id with the same date.
  EnterDue(kToday);
  const std::vector<uint64_t> ids = TransactionIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(Stored<TTransaction>(db, sharedId)->sourceAccountId, cash);  // the lower id first
  const uint64_t freshId = ids[0] == sharedId ? ids[1] : ids[0];
  EXPECT_EQ(Stored<TTransaction>(db, freshId)->sourceAccountId, bank);
  EXPECT_EQ(Stored<TTransaction>(db, freshId)->date, ADate(kToday));

  // A repeat call enters neither payment again, though one of them sits under a fresh id rather
  // than its occurrence id.
  EnterDue(kToday);
  EXPECT_EQ(TransactionIds().size(), 2u);

  // The shared id holds the first schedule's payment: moving its start back
  // does not enter that payment again.
  MoveStart(first, kToday);
  EnterDue(kToday);
  EXPECT_EQ(TransactionIds().size(), 2u);
}

TEST_F(DueOccurrencesTest, AVirtualScheduleIsNeverEnteredNorMoved) {
  TScheduleRule rule = EveryDays(kToday - 5, 2);
  rule.isVirtual = 1;
  const uint64_t schedule = AddSchedule(rule);
  const TScheduledTransaction before = StoredSchedule(schedule);
  const size_t stepsBefore = db.UndoStepCount();

  // Every 2 days from kToday - 5 with limit kToday + 4 falls on -5, -3, -1, +1 and +3; the past
  // three are neither stored nor consumed, and only +1 and +3 come back as copies.
  const TTransactions planned = EnterDue(kToday + 4);
  EXPECT_TRUE(TransactionIds().empty());
  EXPECT_EQ(StoredSchedule(schedule).rule, before.rule);
  EXPECT_EQ(StoredSchedule(schedule).header.stamp, before.header.stamp);
  // With nothing entered, no undo step is added and the stamp stays, so the schedule is not
  // stored.
  EXPECT_EQ(db.UndoStepCount(), stepsBefore);
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned.front().date, ADate(kToday + 1));
  EXPECT_EQ(planned.front().occurrenceMark, 1);
}

TEST_F(DueOccurrencesTest, MissingAccountsAreDroppedAndAScheduleWithoutAnyEntersNothing) {
  const uint64_t gone = build.Account(u"Closed");
  const uint64_t transfer = AddSchedule(EveryDays(kToday, 1), {}, 0, cash, gone);
  const uint64_t orphan = AddSchedule(EveryDays(kToday, 1), {}, 0, gone, 0);
  ASSERT_TRUE(db.DeleteEntry(kTableGeneral, gone, true));

  // The limit kToday + 1 gives each schedule one due day and one planned day; only the transfer
  // yields either, with its deleted target set to 0.
  const TTransactions planned = EnterDue(kToday + 1);
  const TTransaction& entered =
      *Stored<TTransaction>(db, Occurrence(kToday, transfer, TScheduleRule::kEveryNDays));
  EXPECT_EQ(entered.sourceAccountId, cash);
  EXPECT_EQ(entered.targetAccountId, 0u);
  EXPECT_EQ(TransactionIds().size(), 1u);
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned.front().scheduleId, transfer);
  // The orphan's due day is consumed all the same.
  EXPECT_EQ(StoredSchedule(orphan).rule.firstDay, ADate(kToday + 1));
}

TEST_F(DueOccurrencesTest, SchedulesHiddenFromTheUserWaitForSomeoneWhoSeesThem) {
  // Access{7,1,0} hides the schedule from every user but its owner 7.
  const uint64_t schedule = AddSchedule(EveryDays(kToday, 1), Access{7, 1, 0});
  db.LogIn(5);
  // User 5 cannot see the schedule, so its day is left due rather than consumed; once user 7 logs
  // in it is entered, keeping owner 7 and the hidden flag.
  EnterDue(kToday);
  EXPECT_TRUE(TransactionIds().empty());
  db.LogIn(7);
  EnterDue(kToday);
  const TTransaction& entered =
      *Stored<TTransaction>(db, Occurrence(kToday, schedule, TScheduleRule::kEveryNDays));
  EXPECT_EQ(entered.header.ownerId, 7u);
  EXPECT_EQ(entered.header.hidden, 1);
}

TEST_F(DueOccurrencesTest, AnEnteredOccurrenceKeepsItsTextsWhenTheScheduleChanges) {
  const uint64_t schedule = AddSchedule(EveryDays(kToday, 1));
  EnterDue(kToday);
  auto edited = std::make_unique<TScheduledTransaction>(StoredSchedule(schedule));
  edited->LoadTexts(db);
  edited->description = u"Rent (new)";
  ASSERT_TRUE(db.UpdateEntry(std::move(edited)));
  // The entered transaction holds its own text id, so it keeps the text it had when entered.
  const uint64_t id = Occurrence(kToday, schedule, TScheduleRule::kEveryNDays);
  EXPECT_EQ(db.TextOf(Stored<TTransaction>(db, id)->descriptionId), u"Rent");
}

TEST_F(DueOccurrencesTest, ScheduledEventsEnterEventsAndPlannedCopies) {
  const uint64_t schedule = AddScheduledEvent(EveryDays(kToday - 1, 2));
  TEvents planned;
  // Events take the same path: kToday - 1 is stored, kToday + 1 and kToday + 3 are planned up to
  // the limit kToday + 4, and the start moves by the interval of 2 to kToday + 1.
  db.EnterDueEvents(ADate(kToday + 4), planned);
  EXPECT_EQ(EventIds(), (std::vector<uint64_t>{Occurrence(kToday - 1, schedule, 2)}));
  const TEvent& entered = *Stored<TEvent>(db, EventIds().front());
  EXPECT_EQ(entered.day, ADate(kToday - 1));
  EXPECT_EQ(db.TextOf(entered.descriptionId), u"Dentist");
  ASSERT_EQ(planned.size(), 2u);
  EXPECT_EQ(planned.front().day, ADate(kToday + 1));
  EXPECT_EQ(planned.back().day, ADate(kToday + 3));
  EXPECT_EQ(planned.back().plannedCopy, 1);
  EXPECT_EQ(planned.back().scheduleId, schedule);
  EXPECT_EQ(Stored<TScheduledEvent>(db, schedule)->rule.firstDay, ADate(kToday + 1));
}

}  // namespace
}  // namespace dalvo
