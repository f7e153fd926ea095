/*
 * Tests ApplyNowTransaction and ApplyNowEvent, which enter a schedule's next occurrence at once,
 * dated today, and move the schedule past it. The result is the new entry's id, or 0 when nothing
 * is added. An occurrence within 10000 days is stored under the OccurrenceId of its own day,
 * schedule and kind. A schedule of kind kNone, or one with no occurrence in reach, gives a copy
 * under a fresh id and leaves the schedule where it was. The tests also cover undo, an occurrence
 * id already taken, deleted accounts, and refusal of entries the logged-in user may not see or
 * change, all through the shared ScheduleTest base and its database, builder, clock and helpers.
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

class ApplyNowTest : public testing::ScheduleTest {};

TEST_F(ApplyNowTest, EntersTheNextOccurrenceDatedTodayAndMovesTheScheduleOn) {
  // Starting 40 days ahead shows the occurrence being applied early: its id still carries the
  // occurrence's own day, and only the stored date is today.
  const int32_t start = kToday + 40;
  const uint64_t schedule = AddSchedule(EveryDays(start, 7));

  const uint64_t first = db.ApplyNowTransaction(schedule);
  EXPECT_EQ(first, TDalvoDB::OccurrenceId(ADate(start), schedule, TScheduleRule::kEveryNDays));
  const TTransaction& entered = *Stored<TTransaction>(db, first);
  EXPECT_EQ(entered.date, ADate(kToday));
  EXPECT_EQ(entered.amountPaid, 25.0);
  EXPECT_EQ(db.TextOf(entered.descriptionId), u"Rent");
  EXPECT_EQ(db.TextOf(entered.commentId), u"monthly");
  EXPECT_GT(entered.header.stamp, first);  // stored twice: a current stamp
  // An every-N-days schedule moves by its interval, from start to start + 7, rather than one day
  // past the occurrence.
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(start + 7));

  const uint64_t second = db.ApplyNowTransaction(schedule);
  // Kind 2 is the every-N-days kind, so this is the same id form as above, for the following
  // occurrence.
  EXPECT_EQ(second, TDalvoDB::OccurrenceId(ADate(start + 7), schedule, 2));
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(start + 14));

  // The automatic entry does not enter an applied occurrence when it falls
  // due: the start is already past it.
  env.today = start + 7;
  EnterDue(start + 7);
  // Still two: the schedule already starts at start + 14, past the day now due, so nothing more is
  // entered.
  EXPECT_EQ(TransactionIds().size(), 2u);
}

TEST_F(ApplyNowTest, WeeklyAndMonthlySchedulesMoveOneDayPastTheOccurrence) {
  TScheduleRule monthly = EveryDay(kToday);
  monthly.kind = TScheduleRule::kMonthly;
  monthly.interval = 1;  // on the first of every month: 2023-12-01
  const uint64_t schedule = AddSchedule(monthly);
  ASSERT_NE(db.ApplyNowTransaction(schedule), 0u);
  // ADate takes a zero-based month, so 11 here is December.
  const ADate firstOfDecember(int16_t{2023}, int16_t{11}, int16_t{1});
  // Weekly and monthly kinds move the start to the day after the applied occurrence instead of by
  // an interval.
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(firstOfDecember.DayNumber() + 1));
}

TEST_F(ApplyNowTest, IsOneUndoableStep) {
  const uint64_t schedule = AddSchedule(EveryDays(kToday + 3, 5));
  const TScheduleRule before = StoredSchedule(schedule).rule;
  db.NewUndoStep(kUndoEdit);  // something else to undo afterwards
  // The apply opens its own add step on top of the edit step, so the one Undo below reverses
  // exactly the apply.
  const uint64_t added = db.ApplyNowTransaction(schedule);
  ASSERT_NE(added, 0u);
  EXPECT_EQ(db.CanUndo(), kUndoAdd);

  // That single Undo removes the transaction and restores the earlier rule, so both changes live
  // in one step.
  db.Undo();
  EXPECT_FALSE(db.EntryExists(added, kTableTransactions));
  EXPECT_EQ(StoredSchedule(schedule).rule, before);
}

TEST_F(ApplyNowTest, ATakenOccurrenceIdGivesAFreshIdAndTheScheduleStillMoves) {
  const uint64_t schedule = AddSchedule(EveryDays(kToday + 2, 3));
  // Occupying the occurrence id in advance with an unrelated transaction forces the collision.
  const uint64_t occurrenceId = TDalvoDB::OccurrenceId(ADate(kToday + 2), schedule, 2);
  build.Add(testing::NewTransaction(cash, 0, 1, 0, kToday), {}, occurrenceId);

  const uint64_t added = db.ApplyNowTransaction(schedule);
  EXPECT_NE(added, 0u);
  EXPECT_NE(added, occurrenceId);
  EXPECT_EQ(Stored<TTransaction>(db, occurrenceId)->amountPaid, 1.0);  // untouched
  // The start still moves by the interval of 3, from kToday + 2 to kToday + 5.
  EXPECT_EQ(StoredSchedule(schedule).rule.firstDay, ADate(kToday + 5));
}

TEST_F(ApplyNowTest, MissingAccountsAreDroppedAndWithoutAnyNothingIsAdded) {
  const uint64_t gone = build.Account(u"Closed");
  // The transfer has a source and a target; the orphan has only the account that is deleted next.
  const uint64_t transfer = AddSchedule(EveryDays(kToday + 1, 1), {}, 0, cash, gone);
  const uint64_t orphan = AddSchedule(EveryDays(kToday + 1, 1), {}, 0, gone, 0);
  ASSERT_TRUE(db.DeleteEntry(kTableGeneral, gone, true));

  // The deleted target is dropped to 0 and the remaining source account is kept.
  const uint64_t added = db.ApplyNowTransaction(transfer);
  ASSERT_NE(added, 0u);
  EXPECT_EQ(Stored<TTransaction>(db, added)->sourceAccountId, cash);
  EXPECT_EQ(Stored<TTransaction>(db, added)->targetAccountId, 0u);

  // With no account left nothing is added and 0 comes back, yet the occurrence is consumed: the
  // start moves from kToday + 1 to kToday + 2, and only the transfer's transaction exists.
  EXPECT_EQ(db.ApplyNowTransaction(orphan), 0u);
  EXPECT_EQ(TransactionIds().size(), 1u);
  EXPECT_EQ(StoredSchedule(orphan).rule.firstDay, ADate(kToday + 2));
}

TEST_F(ApplyNowTest, WithoutAnyOccurrenceTheCopyIsAddedUnderAFreshIdAndTheScheduleStays) {
  TScheduleRule none = EveryDays(kToday, 1);
  none.kind = TScheduleRule::kNone;
  const uint64_t schedule = AddSchedule(none);
  const uint64_t stamp = StoredSchedule(schedule).header.stamp;
  const uint64_t added = db.ApplyNowTransaction(schedule);
  ASSERT_NE(added, 0u);
  EXPECT_GT(added, schedule);  // from the id generator
  EXPECT_EQ(Stored<TTransaction>(db, added)->date, ADate(kToday));
  // The unchanged stamp shows that the schedule was not stored again.
  EXPECT_EQ(StoredSchedule(schedule).header.stamp, stamp);
}

TEST_F(ApplyNowTest, TheHorizonIsTenThousandDays) {
  const uint64_t reachable = AddSchedule(EveryDays(kToday + 10000, 1));
  const uint64_t beyond = AddSchedule(EveryDays(kToday + 10001, 1));
  // An occurrence exactly 10000 days ahead is still found and applied under its occurrence id.
  EXPECT_EQ(db.ApplyNowTransaction(reachable),
            TDalvoDB::OccurrenceId(ADate(kToday + 10000), reachable, 2));
  EXPECT_EQ(StoredSchedule(beyond).rule.firstDay, ADate(kToday + 10001));
  // One day further no occurrence is in reach, so the apply falls back to a fresh id and leaves
  // the start where it was.
  const uint64_t added = db.ApplyNowTransaction(beyond);
  EXPECT_NE(added, TDalvoDB::OccurrenceId(ADate(kToday + 10001), beyond, 2));
  EXPECT_EQ(StoredSchedule(beyond).rule.firstDay, ADate(kToday + 10001));
}

TEST_F(ApplyNowTest, RefusesWhatTheUserMayNotSeeOrChangeWithoutOpeningAStep) {
  // Access triples are owner, hidden and read-only, so logged-in user 5 may not change the first
  // schedule and may not see the second.
  const uint64_t readOnly = AddSchedule(EveryDays(kToday + 1, 1), Access{7, 0, 1});
  const uint64_t hidden = AddSchedule(EveryDays(kToday + 1, 1), Access{7, 1, 0});
  const uint64_t event = AddScheduledEvent(EveryDays(kToday + 1, 1));
  const uint64_t account = cash;
  db.LogIn(5);
  const size_t steps = db.UndoStepCount();
  const uint32_t step = db.CurrentUndoStep();
  // Besides the two protected schedules, an event schedule, an account, id 0 and an unknown id are
  // each wrong input for a transaction apply and must return 0.
  for (uint64_t id : {readOnly, hidden, event, account, uint64_t{0}, uint64_t{12345}}) {
    EXPECT_EQ(db.ApplyNowTransaction(id), 0u) << id;
  }
  // A transaction schedule is refused by the event apply as well.
  EXPECT_EQ(db.ApplyNowEvent(readOnly), 0u);
  EXPECT_TRUE(TransactionIds().empty());
  EXPECT_EQ(StoredSchedule(readOnly).rule.firstDay, ADate(kToday + 1));
  // The refusals open no undo step and leave the current one as it was.
  EXPECT_EQ(db.UndoStepCount(), steps);
  EXPECT_EQ(db.CurrentUndoStep(), step);
}

TEST_F(ApplyNowTest, ScheduledEventsAddAnEventDatedToday) {
  TScheduleRule none = EveryDays(kToday, 1);
  none.kind = TScheduleRule::kNone;
  const uint64_t withoutOccurrence = AddScheduledEvent(none);
  const uint64_t added = db.ApplyNowEvent(withoutOccurrence);
  ASSERT_NE(added, 0u);
  const TEvent& event = *Stored<TEvent>(db, added);
  EXPECT_EQ(event.day, ADate(kToday));
  EXPECT_EQ(db.TextOf(event.descriptionId), u"Dentist");

  const uint64_t weekly = AddScheduledEvent(EveryDay(kToday + 5));
  // EveryDay builds a weekly rule, so the event's id uses the weekly kind, and the start moves one
  // day past the occurrence, to kToday + 6.
  EXPECT_EQ(db.ApplyNowEvent(weekly),
            TDalvoDB::OccurrenceId(ADate(kToday + 5), weekly, TScheduleRule::kWeekly));
  EXPECT_EQ(Stored<TScheduledEvent>(db, weekly)->rule.firstDay, ADate(kToday + 6));
}

}  // namespace
}  // namespace dalvo
