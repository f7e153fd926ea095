/*
 * Tests GetDayBalances, which fills a map from day number to the summed balance of a set of
 * accounts, converted into francs. The fixture holds a euro account whose 100 equals 200 francs,
 * and a franc account of 10. Balances asks for a range after seeding the map with an entry for day
 * -5, so each result also shows that the map is cleared first. From the expectations, each day
 * carries three values: the balance at its end, the net change of the selected accounts that day,
 * and a 1 on days with a booking touching them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Tx;

class DailyBalancesTest : public testing::QueryTest {
 protected:
  DailyBalancesTest() {
    euro = build.Account(u"Euro", eur, 100.0);  // 200 francs
    franc = build.Account(u"Franc", chf, 10.0);
  }

  // first and last are passed as given, and the first test shows that swapping them yields the
  // same map.
  TDayBalances Balances(std::set<uint64_t> accounts, int32_t first, int32_t last) {
    TDayBalances result;
    result[-5] = {1, 2, 1};  // emptied first
    db.GetDayBalances(accounts, chf, ADate(first), ADate(last), result);
    return result;
  }

  uint64_t euro = 0;
  uint64_t franc = 0;
};

TEST_F(DailyBalancesTest, EveryDayOfTheRangeCarriesTheBalanceAtItsEnd) {
  Add(Tx().From(euro, 10).On(kToday - 10));                          // before the range
  Add(Tx().From(euro, 5).On(kToday - 2));                            // -10
  Add(Tx().From(euro, 1).To(franc, 2).On(kToday - 2));               // -2 + 2
  Add(Tx().From(franc, 3).On(kToday).Status(kStatusUncleared));      // not counted
  Add(Tx().From(franc, 4).On(kToday + 1).Status(kStatusUncleared));  // counted
  const uint64_t other = build.Account(u"Other", chf);
  Add(Tx().From(other, 50).On(kToday - 1));                    // no selected account
  AddSchedule(EveryDays(kToday + 2, 5), Tx().From(franc, 6));  // +2 only
  // A stored transaction after the planned one: the two kinds run in day order.
  Add(Tx().From(euro, 7).On(kToday + 3).Status(kStatusUncleared));  // -14

  const TDayBalances days = Balances({euro, franc}, kToday - 3, kToday + 3);
  // The opening is 210 francs less the 10 euros spent before the range, which are worth 20 francs.
  const double opening = 210 - 20;
  // On today minus 2, the 5 euros out are -10, and the transfer's 1 euro out and 2 francs in
  // cancel. The uncleared 3 on today is left out, but the uncleared 4 tomorrow counts. The
  // schedule adds -6 on today plus 2, and its next occurrence falls after the range. Today plus 3
  // loses 7 euros, which are 14 francs.
  const TDayBalances expected = {
      {kToday - 3, {opening, 0, 0}},        {kToday - 2, {opening - 10, -10, 1}},
      {kToday - 1, {opening - 10, 0, 0}},   {kToday, {opening - 10, 0, 0}},
      {kToday + 1, {opening - 14, -4, 1}},  {kToday + 2, {opening - 20, -6, 1}},
      {kToday + 3, {opening - 34, -14, 1}},
  };
  EXPECT_EQ(days, expected);
  EXPECT_EQ(Balances({euro, franc}, kToday + 3, kToday - 3), expected);
}

TEST_F(DailyBalancesTest, ATransferBetweenSelectedAccountsOnlyMarksTheDay) {
  const uint64_t second = build.Account(u"Second", chf);
  Add(Tx().From(franc, 5).To(second, 5).On(kToday - 1));
  const TDayBalances days = Balances({franc, second}, kToday - 1, kToday - 1);
  ASSERT_EQ(days.size(), 1u);
  // The 5 francs leave one selected account and enter the other, so the balance stays 10 and the
  // change is 0, but the day is still marked.
  EXPECT_EQ(days.at(kToday - 1), (TDayBalanceData{10, 0, 1}));
}

TEST_F(DailyBalancesTest, AnEmptySetTakesEveryAccountAndTheCurrentRate) {
  auto hidden = std::make_unique<TAccount>();
  hidden->currencyId = eur;
  hidden->initialBalance = 1;
  hidden->visible = 0;
  build.Add(std::move(hidden));
  Add(Tx().From(euro, 1).On(kToday - 3000));  // an old expense at today's rate
  const TDayBalances days = Balances({}, kToday, kToday);
  // The hidden account's 1 euro is counted as 2 francs, and the old 1-euro expense converts at the
  // current rate to 2.
  EXPECT_EQ(days.at(kToday).balance, 200 + 10 + 2 - 2);
}

TEST_F(DailyBalancesTest, AnotherUsersHiddenAccountAddsNoInitialBalance) {
  auto foreign = std::make_unique<TAccount>();
  foreign->currencyId = chf;
  foreign->initialBalance = 1000;
  const uint64_t id = build.Add(std::move(foreign), testing::Access{7, 1, 0});
  Add(Tx().To(id, 4).On(kToday - 1));
  db.LogIn(5);
  // User 5 cannot see the account, so its 1000 stays out, yet the 4 received on it still counts.
  EXPECT_EQ(Balances({id}, kToday, kToday).at(kToday).balance, 4);
}

// A range asked again reuses the last walk over the stored transactions
// only while nothing it depends on changed.
TEST_F(DailyBalancesTest, ARangeAskedAgainFollowsEveryChangeSinceTheLastTime) {
  Add(Tx().From(euro, 1).On(kToday - 5));
  Add(Tx().From(franc, 3).On(kToday - 1), testing::Access{7, 1, 0});
  auto balanceOn = [&](int32_t day, int32_t first) {
    return Balances({euro, franc}, first, kToday).at(day).balance;
  };
  // The balance is 210 less the 2 francs of the 1-euro expense five days ago. The foreign 3
  // francs, which user 0 can see, count from yesterday on. A first day of today minus 6 falls
  // before both.
  EXPECT_EQ(balanceOn(kToday - 2, kToday - 2), 210 - 2);
  EXPECT_EQ(balanceOn(kToday, kToday - 2), 210 - 2 - 3);
  EXPECT_EQ(balanceOn(kToday, kToday - 2), 210 - 2 - 3);
  EXPECT_EQ(balanceOn(kToday - 6, kToday - 6), 210);  // another first day

  // Each step below changes one input in turn: a new transaction before the range, then the
  // logged-in user, then the euro rate.
  Add(Tx().From(franc, 4).On(kToday - 8));  // before the range
  EXPECT_EQ(balanceOn(kToday, kToday - 2), 210 - 2 - 3 - 4);
  db.LogIn(5);  // the foreign transaction is hidden from this user
  EXPECT_EQ(balanceOn(kToday, kToday - 2), 210 - 2 - 4);
  db.LogIn(0);
  db.SetExchangeRate(eur, chf, 3.0);
  // At 3 francs per euro, the total is 300 + 10, less 3 for the 1-euro expense, less the foreign 3
  // and the new 4.
  EXPECT_EQ(balanceOn(kToday, kToday - 2), 300 + 10 - 3 - 3 - 4);
  // With only the franc account selected, the euro changes drop out, giving 10 - 3 - 4.
  EXPECT_EQ(Balances({franc}, kToday - 2, kToday).at(kToday).balance, 10 - 3 - 4);
}

}  // namespace
}  // namespace dalvo
