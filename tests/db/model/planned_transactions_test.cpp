/*
 * Tests GetPlannedTransactions: one unstored row per schedule, dated on its next occurrence, with
 * amounts converted into the query currency, plus the query's filters. The fixture adds a EUR
 * account and a USD account. Planned runs a query in CHF and lets each test set more fields
 * through a callback before the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Tx;

class PlannedTransactionsTest : public testing::QueryTest {
 protected:
  PlannedTransactionsTest() {
    euro = build.Account(u"Euro", eur);
    dollar = build.Account(u"Dollar", usd);
  }

  // The default empty callback leaves only the result pointer and the CHF currency set.
  TTransactions Planned(const std::function<void(TPlannedTransactionQuery&)>& set = {}) {
    TTransactions result;
    TPlannedTransactionQuery query;
    query.result = &result;
    query.currency = chf;
    if (set) set(query);
    EXPECT_TRUE(db.GetPlannedTransactions(query));
    return result;
  }

  // The schedule ids of the rows, in row order, which the tests compare.
  static std::vector<uint64_t> Schedules(const TTransactions& rows) {
    std::vector<uint64_t> ids;
    for (const TTransaction& t : rows) ids.push_back(t.scheduleId);
    return ids;
  }

  uint64_t euro = 0;
  uint64_t dollar = 0;
};

TEST_F(PlannedTransactionsTest, OneRowPerScheduleOnItsNextOccurrenceInScheduleOrder) {
  // A transfer: 10 paid from the EUR account, 12 received into the USD account.
  const uint64_t transfer =
      AddSchedule(EveryDays(kToday + 30, 1), Tx().From(euro, 10).To(dollar, 12));
  const uint64_t due = AddSchedule(EveryDays(kToday - 3, 2), Tx().From(euro, 1));
  TScheduleRule none = EveryDays(kToday, 1);
  none.kind = TScheduleRule::kNone;
  const uint64_t stopped = AddSchedule(none, Tx().To(dollar, 1).Description(u"Never"));
  // A start 10001 days ahead is also expected to give an empty date.
  const uint64_t far = AddSchedule(EveryDays(kToday + 10001, 1), Tx().From(euro, 1));
  TScheduleRule ended = EveryDays(kToday - 10, 1);
  ended.hasEnd = 1;
  ended.lastDay = ADate(kToday - 5);
  ended.isVirtual = 1;
  // This virtual schedule ended 5 days ago; it still yields a row dated on its first day,
  // kToday-10, and enters nothing.
  const uint64_t virtualEnded = AddSchedule(ended, Tx().From(euro, 1));

  const TTransactions rows = Planned();
  // Rows follow the order the schedules were added, not their dates: transfer, due on day +30, is
  // first.
  ASSERT_EQ(Schedules(rows), (std::vector<uint64_t>{transfer, due, stopped, far, virtualEnded}));
  std::vector<ADate> days;
  for (const TTransaction& t : rows) {
    EXPECT_EQ(t.plannedCopy, 1);
    EXPECT_FALSE(db.EntryExists(t.header.id, kTableTransactions));
    days.push_back(t.date);
  }
  EXPECT_EQ(days, (std::vector<ADate>{ADate(kToday + 30), ADate(kToday + 1), ADate(), ADate(),
                                      ADate(kToday - 10)}));
  // The amount is converted to CHF: 10 EUR at rate 2 gives -20, 12 USD at rate 0.5 gives +6, for a
  // total of -14.
  EXPECT_EQ(rows.front().convertedAmount, -20 + 6);
  EXPECT_EQ(std::next(rows.begin(), 2)->description, u"Never");
  EXPECT_EQ(db.EntryTable(kTableTransactions).size(), 2u);  // -3 and -1 entered

  auto activity = [](bool active) {
    return [=](TPlannedTransactionQuery& q) {
      q.filterActivity = true;
      q.active = active;
    };
  };
  // With activity filtering, stopped and far count as inactive; the schedule that ended but is
  // virtual counts as active.
  EXPECT_EQ(Schedules(Planned(activity(true))),
            (std::vector<uint64_t>{transfer, due, virtualEnded}));
  EXPECT_EQ(Schedules(Planned(activity(false))), (std::vector<uint64_t>{stopped, far}));
  // A second query gives the first row a different id than the first query did.
  EXPECT_NE(Planned().front().header.id, rows.front().header.id);
}

// Tx rows are cleared by default, so only c, set to uncleared, fails the status filter. Marked
// sets customField2 to 1, which the favourite filter matches.
TEST_F(PlannedTransactionsTest, FiltersByAccountsClassificationMarkAndStatus) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  const uint64_t a = AddSchedule(EveryDays(kToday + 1, 1), Tx().From(euro, 1).Category(food));
  const uint64_t b = AddSchedule(EveryDays(kToday + 1, 1), Tx().To(dollar, 1).Tags({tag}));
  const uint64_t c =
      AddSchedule(EveryDays(kToday + 1, 1), Tx().From(dollar, 1).Marked().Status(kStatusUncleared));

  struct Case {
    const char* label;
    std::function<void(TPlannedTransactionQuery&)> set;
    std::vector<uint64_t> schedules;
  };
  const std::vector<Case> cases = {
      {"all", {}, {a, b, c}},
      {"one account", [&](TPlannedTransactionQuery& q) { q.accounts = {dollar}; }, {b, c}},
      {"a category", [&](TPlannedTransactionQuery& q) { q.categories = {3}; }, {a}},
      {"a tag", [&](TPlannedTransactionQuery& q) { q.tags = {tag}; }, {b}},
      {"marked",
       [](TPlannedTransactionQuery& q) {
         q.filterFavourite = true;
         q.favourite = 1;
       },
       {c}},
      {"cleared",
       [](TPlannedTransactionQuery& q) {
         q.filterStatus = true;
         q.status = kStatusCleared;
       },
       {a, b}},
  };
  for (const Case& c : cases) EXPECT_EQ(Schedules(Planned(c.set)), c.schedules) << c.label;
}

}  // namespace
}  // namespace dalvo
