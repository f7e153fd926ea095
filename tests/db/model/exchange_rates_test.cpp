/*
 * Drives the rate model end to end. Stored entries take effect only after RebuildExchangeRates,
 * which keeps the newest visible entry of each pair by day and then id. GetExchangeRate and
 * GetAccountsExchangeRate then read that rate in either direction. SetExchangeRate refuses a rate
 * whose value or inverse is not a finite positive number. Otherwise it rewrites the pair's first
 * entry in ascending-id order, dated today, deletes the pair's other entries, and records the
 * change in the open undo step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;
using testing::Stored;

class ExchangeRatesTest : public ModelTest {
 protected:
  // The rate entries the administrator sees, ascending id.
  std::vector<TExRate> AllRates() {
    TExRates list;
    db.GetExRateList(list);
    return {list.begin(), list.end()};
  }
};

TEST_F(ExchangeRatesTest, NewModelConvertsAtOneAndHoldsTodaysPeriod) {
  // The clock moves before the model is built, which shows that a new model takes its period from
  // today when constructed.
  env.today = 20000;
  TDalvoDB fresh;
  EXPECT_EQ(fresh.GetExchangeRate(3, 5), 1.0);
  EXPECT_EQ(fresh.GetExchangeRate(5, 3), 1.0);
  EXPECT_EQ(fresh.defaultCurrencyId, 0u);
  EXPECT_EQ(fresh.accountsPanelItemId, 0u);
  EXPECT_EQ(fresh.periodFirstDay, ADate(20000));
  EXPECT_EQ(fresh.periodLastDay, ADate(20000));
}

TEST_F(ExchangeRatesTest, AStoredPairConvertsBothWays) {
  const uint64_t usd = build.Currency(u"USD", u"Dollar");
  const uint64_t eur = build.Currency(u"EUR", u"Euro");
  // One unit of the larger id is worth 2 of the smaller.
  const uint64_t low = std::min(usd, eur), high = std::max(usd, eur);
  build.ExRate(high, low, 2.0, 100);
  EXPECT_EQ(db.GetExchangeRate(high, low), 1.0);  // not until the rebuild
  db.RebuildExchangeRates();
  EXPECT_EQ(db.GetExchangeRate(high, low), 2.0);
  EXPECT_EQ(db.GetExchangeRate(low, high), 0.5);
  EXPECT_EQ(db.GetExchangeRate(low, low), 1.0);
  EXPECT_EQ(db.GetExchangeRate(low, 4242), 1.0);  // no rate for the pair

  // Between accounts the rate of their currencies counts; a missing account
  // counts as currency 0.
  const uint64_t inUsd = build.Account(u"Cash", high);
  const uint64_t inEur = build.Account(u"Bank", low);
  EXPECT_EQ(db.GetAccountsExchangeRate(inUsd, inEur), 2.0);
  EXPECT_EQ(db.GetAccountsExchangeRate(inEur, inUsd), 0.5);
  EXPECT_EQ(db.GetAccountsExchangeRate(inEur, 0), 1.0);
}

TEST_F(ExchangeRatesTest, TheNewestRateByDayThenIdIsUsed) {
  // The later day wins even from the lower id.
  build.ExRate(3, 5, 3.0, 101, {}, 1000);
  build.ExRate(3, 5, 2.0, 100, {}, 2000);
  // On one day the higher id wins, whichever direction it was stored in.
  build.ExRate(7, 9, 4.0, 100, {}, 3000);
  build.ExRate(9, 7, 0.1, 100, {}, 4000);
  build.ExRate(7, 9, 8.0, 100, {}, 3500);
  db.RebuildExchangeRates();
  EXPECT_EQ(db.GetExchangeRate(3, 5), 3.0);
  // Entry 4000 has the highest id on day 100 and was stored as (9, 7). So 9 to 7 reads its 0.1
  // directly and 7 to 9 its inverse, 10, while the history keeps all three entries.
  EXPECT_EQ(db.GetExchangeRate(9, 7), 0.1);
  EXPECT_DOUBLE_EQ(db.GetExchangeRate(7, 9), 10.0);
  ASSERT_NE(db.ExchangeRates().Find(7, 9), nullptr);
  EXPECT_EQ(db.ExchangeRates().Find(7, 9)->size(), 3u);
}

TEST_F(ExchangeRatesTest, RatesHiddenFromTheUserTakeNoPart) {
  build.ExRate(3, 5, 2.0, 100, Access{0, 1, 0});
  // The entry is hidden and user 7 is not its owner, so the rebuild leaves it out; logging in as
  // user 0 and rebuilding brings it back.
  db.LogIn(7);
  db.RebuildExchangeRates();
  EXPECT_EQ(db.GetExchangeRate(3, 5), 1.0);
  db.LogIn(0);
  db.RebuildExchangeRates();
  EXPECT_EQ(db.GetExchangeRate(3, 5), 2.0);
}

TEST_F(ExchangeRatesTest, RefusedRatesChangeNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    uint64_t a, b;
    double rate;
  };
  db.NewUndoStep(kUndoEdit);
  // Each row is refused: the same currency, a rate of zero, a negative rate, NaN, infinity, and a
  // rate whose stored inverse does not fit a double.
  for (const Case& c : std::vector<Case>{{7, 7, 2.0},
                                         {3, 5, 0.0},
                                         {3, 5, -1.0},
                                         {3, 5, nan},
                                         {3, 5, inf},
                                         {5, 3, 1e-320}}) {  // 1 / rate overflows
    EXPECT_FALSE(db.SetExchangeRate(c.a, c.b, c.rate)) << c.a << "," << c.b << ": " << c.rate;
  }
  EXPECT_TRUE(db.EntryTable(kTableExRates).empty());
  // A refusal writes nothing, not even into the open undo step.
  EXPECT_TRUE(db.FindUndoStep(db.CurrentUndoStep())->IsEmpty());
}

TEST_F(ExchangeRatesTest, StoringARateAddsOneEntryInAscendingOrderDatedToday) {
  ASSERT_TRUE(db.SetExchangeRate(5, 3, 4.0));
  const std::vector<TExRate> rates = AllRates();
  ASSERT_EQ(rates.size(), 1u);
  EXPECT_EQ(rates[0].firstCurrencyId, 3u);
  EXPECT_EQ(rates[0].secondCurrencyId, 5u);
  // The smaller id goes first, so 5 to 3 at 4.0 is kept as 3 to 5 at its inverse, 0.25. The new
  // rate converts with no rebuild call.
  EXPECT_EQ(rates[0].rate, 0.25);
  EXPECT_EQ(rates[0].day, ADate(kToday));
  EXPECT_EQ(rates[0].header.ownerId, 0u);
  EXPECT_EQ(db.GetExchangeRate(5, 3), 4.0);
  EXPECT_EQ(db.GetExchangeRate(3, 5), 0.25);
}

TEST_F(ExchangeRatesTest, StoringARateRewritesTheFirstEntryOfThePairAndDeletesTheOthers) {
  build.ExRate(5, 3, 9.0, 50, {}, 10);
  build.ExRate(3, 5, 8.0, 60, {}, 20);
  build.ExRate(5, 3, 7.0, 70, {}, 30);
  const uint64_t other = build.ExRate(3, 6, 1.5, 60);
  const uint64_t otherStamp = db.FindEntry(other, kTableExRates)->header.stamp;
  db.RebuildExchangeRates();

  ASSERT_TRUE(db.SetExchangeRate(3, 5, 2.0));
  const std::vector<TExRate> rates = AllRates();
  ASSERT_EQ(rates.size(), 2u);
  // Entry 10 keeps its id but takes the new pair order, rate and day. Entries 20 and 30 end as
  // deletion records of the rate type, and the (3, 6) entry keeps its stamp.
  EXPECT_EQ(rates[0].header.id, 10u);
  EXPECT_GT(rates[0].header.stamp, 10u);  // a fresh change stamp
  EXPECT_EQ(rates[0].firstCurrencyId, 3u);
  EXPECT_EQ(rates[0].secondCurrencyId, 5u);
  EXPECT_EQ(rates[0].rate, 2.0);
  EXPECT_EQ(rates[0].day, ADate(kToday));
  EXPECT_EQ(rates[1].header.id, other);
  EXPECT_EQ(rates[1].header.stamp, otherStamp);
  for (uint64_t gone : {20u, 30u}) {
    ASSERT_EQ(db.DeletedEntries().count(gone), 1u) << gone;
    EXPECT_EQ(db.DeletedEntries().at(gone).version, uint32_t{kTypeExRate});
  }
  EXPECT_EQ(db.GetExchangeRate(5, 3), 0.5);
  EXPECT_DOUBLE_EQ(db.GetExchangeRate(6, 3), 1 / 1.5);
}

TEST_F(ExchangeRatesTest, AReadOnlyFirstEntryRefusesTheRateAndKeepsItsDuplicates) {
  build.ExRate(3, 5, 9.0, 50, Access{0, 0, 1}, 10);
  build.ExRate(3, 5, 8.0, 60, {}, 20);
  db.RebuildExchangeRates();
  db.LogIn(7);

  // The first entry is read-only for user 7, so the whole change is refused before anything is
  // deleted.
  EXPECT_FALSE(db.SetExchangeRate(3, 5, 2.0));
  const std::vector<TExRate> rates = AllRates();
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[0].rate, 9.0);
  EXPECT_EQ(rates[1].rate, 8.0);
  EXPECT_TRUE(db.DeletedEntries().empty());
  // Entry 20 is on day 60, later than entry 10's day 50, so its 8.0 is the rate in use.
  EXPECT_EQ(db.GetExchangeRate(3, 5), 8.0);
}

TEST_F(ExchangeRatesTest, AStoredRateGoesIntoTheCallersUndoStep) {
  build.ExRate(3, 5, 9.0, 50, {}, 10);
  db.RebuildExchangeRates();
  db.NewUndoStep(kUndoEdit);
  ASSERT_TRUE(db.SetExchangeRate(3, 5, 2.0));
  EXPECT_EQ(db.CanUndo(), uint32_t{kUndoEdit});
  db.Undo();
  db.RebuildExchangeRates();
  EXPECT_EQ(db.GetExchangeRate(3, 5), 9.0);
  EXPECT_EQ(Stored<TExRate>(db, 10)->day, ADate(50));
}

TEST_F(ExchangeRatesTest, UndoAndRedoOfAStoredRateConvertWithTheRatesTheyLeave) {
  // A rate stored for a new pair, and one that replaces an older rate.
  build.ExRate(3, 7, 9.0, 50, {}, 10);
  db.RebuildExchangeRates();
  struct Case {
    uint64_t other;
    double before;
  } cases[] = {{5, 1.0}, {7, 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    db.NewUndoStep(kUndoEdit);
    ASSERT_TRUE(db.SetExchangeRate(3, c.other, 2.0));
    db.Undo();
    EXPECT_EQ(db.GetExchangeRate(3, c.other), c.before);
    db.Redo();
    EXPECT_EQ(db.GetExchangeRate(3, c.other), 2.0);
  }
}

}  // namespace
}  // namespace dalvo
