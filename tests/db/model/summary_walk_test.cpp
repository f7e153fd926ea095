// The walk over the summary against a plain walk over the transaction table
// that converts each amount with TAccountSelection::ConvertedAmount.
#include "db/model/summary_walk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo::testing {
namespace {

// What one walk yields: the balance summed from rows before the first day, and the ids of the rows
// it lists, in listing order. Both walks must agree exactly on both fields.
struct WalkResult {
  double balance = 0.0;
  std::vector<uint64_t> picked;
};

// Reference walk over the transaction table in the table's own order. It skips entries that are
// not transactions and rows hidden from the logged-in user. Rows after the last day are dropped,
// rows inside the range are listed and add nothing, and rows before the first day feed the
// balance.
WalkResult PlainWalk(const TDalvoDB& db, const TAccountSelection& accounts,
                     const TSummaryWalk::TLimits& limits) {
  WalkResult result;
  for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) {
    const auto* t = dynamic_cast<const TTransaction*>(entry.get());
    if (!t || db.IsHiddenFromCurrentUser(*t)) continue;
    const int32_t day = t->date.DayNumber();
    if (day > limits.lastDay) continue;
    const bool uncleared = t->status == kStatusUncleared;
    if (day < limits.firstDay) {
      // An uncleared row counts only when it is dated after today. With the first day at today -
      // 30, the cleared row at today - 90 counts, while the uncleared one at today - 80 does not.
      if (!uncleared || day > limits.today) result.balance += accounts.ConvertedAmount(*t);
      // A row before the range is listed only when keepUncleared is set and the row is uncleared
      // and dated on or before today.
      if (!(limits.keepUncleared && uncleared && day <= limits.today)) continue;
    }
    result.picked.push_back(id);
  }
  return result;
}

// Runs TSummaryWalk over the database's summary from a starting balance of 0.0. It then maps each
// summary index the walk yields back to an entry id through summary.Id, so the result compares
// directly with PlainWalk.
WalkResult SummaryWalk(TDalvoDB& db, const TAccountSelection& accounts,
                       const TSummaryWalk::TLimits& limits) {
  const TTransactionSummary& summary = db.TransactionSummary();
  TSummaryWalk walk(summary, accounts);
  WalkResult result;
  result.balance = walk.Walk(db, limits, 0.0);
  for (uint32_t i : walk) result.picked.push_back(summary.Id(i));
  return result;
}

class SummaryWalkTest : public ModelTest {
 protected:
  uint64_t Add(uint64_t source, uint64_t target, double paid, double received, int32_t day,
               uint8_t status, Access access = {}) {
    auto t = NewTransaction(source, target, paid, received, day);
    t->status = status;
    return build.Add(std::move(t), access);
  }
};

TEST_F(SummaryWalkTest, AddsAndListsWhatAPlainWalkDoes) {
  const uint64_t euro = build.Currency(u"EUR", u"Euro");
  const uint64_t dollar = build.Currency(u"USD", u"Dollar");
  // A dollar converts to 0.8 euro from 400 days back, earlier than every row, so account B's
  // amounts reach the euro total converted.
  build.ExRate(dollar, euro, 0.8, kToday - 400);
  const uint64_t a = build.Account(u"A", euro);
  const uint64_t b = build.Account(u"B", dollar);
  const uint64_t c = build.Account(u"C", euro);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  Add(a, 0, 10.1, 0, kToday - 90, kStatusCleared);
  Add(0, a, 0, 20.2, kToday - 80, kStatusUncleared);
  Add(a, b, 5.5, 7.3, kToday - 70, kStatusReconciled);
  Add(c, a, 3.3, 3.3, kToday - 60, kStatusCleared);
  Add(c, 0, nan, 0, kToday - 50, kStatusCleared);  // only an unselected account
  Add(0, c, 0, inf, kToday - 45, kStatusCleared);
  Add(b, 0, 1.7, 0, kToday - 20, kStatusUncleared, {7, 1, 0});  // hidden from other users
  Add(0, b, 0, 2.9, kToday - 10, kStatusCleared);
  Add(a, 0, 4.4, 0, kToday + 10, kStatusUncleared);  // planned ahead: counts

  struct Case {
    const char* name;
    std::set<uint64_t> accounts;
    uint64_t user;
    TSummaryWalk::TLimits limits;
  };
  // In the last case the whole table lies before the first day, so every row goes to the balance.
  // That includes the uncleared row at today + 10, which counts because it lies after today.
  const Case cases[] = {
      {"two accounts, one month", {a, b}, 0, {kToday - 30, kToday, kToday, false}},
      {"keeps the uncleared", {a, b}, 0, {kToday - 30, kToday + 30, kToday, true}},
      {"one account", {b}, 0, {kToday - 75, kToday - 5, kToday, false}},
      {"another user", {a, b}, 9, {kToday - 30, kToday + 30, kToday, true}},
      {"every row before the range", {a, b}, 0, {kToday + 20, kToday + 40, kToday, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Log in before building the selection, since both walks skip rows hidden from the current
    // user.
    db.LogIn(c.user);
    const TAccountSelection accounts(db, c.accounts, euro);
    const WalkResult expected = PlainWalk(db, accounts, c.limits);
    const WalkResult walked = SummaryWalk(db, accounts, c.limits);
    // C is never selected, so its NaN and infinite amounts must stay out of the reference balance.
    ASSERT_TRUE(std::isfinite(expected.balance));
    // The balances are compared exactly, with no tolerance.
    EXPECT_EQ(walked.balance, expected.balance);
    EXPECT_EQ(walked.picked, expected.picked);
  }
}

// Both rows lie before the first day and are cleared, so each one reaches the balance.
TEST_F(SummaryWalkTest, AnInfiniteAmountOfASelectedAccountReachesTheBalance) {
  const uint64_t a = build.Account(u"A");
  const uint64_t b = build.Account(u"B");
  Add(a, 0, std::numeric_limits<double>::infinity(), 0, kToday - 10, kStatusCleared);
  Add(b, 0, std::numeric_limits<double>::quiet_NaN(), 0, kToday - 10, kStatusCleared);
  const TSummaryWalk::TLimits limits{kToday, kToday, kToday, false};
  // Infinity paid out of the selected account A enters the balance as minus infinity.
  EXPECT_EQ(SummaryWalk(db, TAccountSelection(db, {a}, 0), limits).balance,
            -std::numeric_limits<double>::infinity());
  // Selecting B as well adds its NaN, and NaN plus minus infinity is NaN.
  EXPECT_TRUE(std::isnan(SummaryWalk(db, TAccountSelection(db, {a, b}, 0), limits).balance));
}

}  // namespace
}  // namespace dalvo::testing
