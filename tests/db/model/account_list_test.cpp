/*
 * Exercises the account list that GetAccounts fills: which accounts it returns and in what order,
 * the balance and planned figures it computes on request, the group marks it sets on runs of
 * accounts, and how repeated calls follow changes to the store. The fixture's List passes its
 * arguments straight through and expects success, HiddenAccount adds an invisible account, and
 * Find picks one account out of a result by id. Several tests also check two things about the
 * transaction table: asking for balances enters due scheduled occurrences into it, while a list
 * without balances leaves it unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::IdsOf;
using testing::Tx;

class AccountListTest : public testing::QueryTest {
 protected:
  // Forwards every argument to GetAccounts in order and expects a true result. The limit is the
  // last day up to which coming transactions count as planned figures, and it defaults to a fixed
  // day number.
  std::vector<TAccount> List(bool showHidden, bool balances, uint64_t kept1 = 0, uint64_t kept2 = 0,
                             int32_t limit = 19675) {
    std::vector<TAccount> accounts;
    EXPECT_TRUE(db.GetAccounts(accounts, showHidden, balances, kept1, kept2, ADate(limit)));
    return accounts;
  }

  // Adds an account with visible set to 0 through the builder and returns the id the builder gives
  // it.
  uint64_t HiddenAccount(std::u16string name) {
    auto a = std::make_unique<TAccount>();
    a->name = std::move(name);
    a->visible = 0;
    return build.Add(std::move(a));
  }

  // Scans the list for the id. When the id is absent, it returns one shared default-constructed
  // account, so a check on a missing account compares against that account's default figures
  // rather than failing on a lookup.
  static const TAccount& Find(const std::vector<TAccount>& list, uint64_t id) {
    for (const TAccount& a : list) {
      if (a.header.id == id) return a;
    }
    static const TAccount kNone;
    return kNone;
  }
};

TEST_F(AccountListTest, HiddenAccountsOnlyWhenAskedForOrKeptAndAllByPosition) {
  const uint64_t a = build.Account(u"A");
  const uint64_t b = build.Account(u"B");
  const uint64_t hidden = HiddenAccount(u"H");
  // The positions put B before A even though A was added first, so the expected order shows that
  // the list follows sort order, not insertion order.
  db.SetSortOrder(a, 2, 0);
  db.SetSortOrder(b, 1, 0);
  db.SetSortOrder(hidden, 3, 0);

  EXPECT_EQ(IdsOf(List(false, false)), (std::vector<uint64_t>{b, a}));
  EXPECT_EQ(IdsOf(List(true, false)), (std::vector<uint64_t>{b, a, hidden}));
  // A hidden account given as the second kept id is listed without showHidden, after the visible
  // ones, by its position 3.
  EXPECT_EQ(IdsOf(List(false, false, 0, hidden)), (std::vector<uint64_t>{b, a, hidden}));
  EXPECT_EQ(List(false, false).front().name, u"B");
}

TEST_F(AccountListTest, BalancesCountUpToTodayAndPlannedChangesUpToTheLimit) {
  const uint64_t a = build.Account(u"A", eur, 100);
  const uint64_t b = build.Account(u"B", usd, 10);
  Add(Tx().From(a, 30).To(b, 40).On(kToday));                    // both balances
  Add(Tx().From(a, 5).On(kToday - 1).Status(kStatusUncleared));  // balance only
  Add(Tx().To(a, 7).On(kToday + 3));                             // planned income
  Add(Tx().From(b, 2).On(kToday + 20));                          // after the limit
  AddSchedule(EveryDays(kToday + 1, 5), Tx().From(b, 3));        // planned: +1, +6
  AddSchedule(EveryDays(kToday - 1, 1), Tx().To(b, 1));          // due: entered twice

  const std::vector<TAccount> list = List(false, true, 0, 0, kToday + 10);
  const TAccount& ea = Find(list, a);
  // A: 100 less today's 30 and yesterday's uncleared 5 gives 65. The cleared balance leaves the
  // uncleared 5 out, giving 70. Only the income three days ahead falls within the limit of today
  // plus 10.
  EXPECT_EQ(ea.balance, 100 - 30 - 5);
  EXPECT_EQ(ea.clearedBalance, 100 - 30);
  EXPECT_EQ(ea.plannedIncome, 7);
  EXPECT_EQ(ea.plannedExpense, 0);
  const TAccount& eb = Find(list, b);
  // B's 52 is 10, plus the 40 received today, plus 2 from the daily schedule's occurrences
  // yesterday and today, which this list with balances entered. The 2 paid twenty days ahead is
  // past the limit and appears nowhere.
  EXPECT_EQ(eb.balance, 10 + 40 + 2);
  EXPECT_EQ(eb.clearedBalance, 10 + 40 + 2);
  // There are ten planned occurrences of 1, from today plus 1 through plus 10. The five-day
  // schedule pays 3 on today plus 1 and on today plus 6, giving -6.
  EXPECT_EQ(eb.plannedIncome, 10);  // the daily schedule's planned days
  EXPECT_EQ(eb.plannedExpense, -6);

  // Without balances nothing is computed and nothing entered.
  const size_t stored = db.EntryTable(kTableTransactions).size();
  // This list runs after the balance list above has already entered the due occurrences, so the
  // unchanged count shows that a list without balances enters nothing new.
  EXPECT_EQ(Find(List(false, false), a).balance, 0);
  EXPECT_EQ(db.EntryTable(kTableTransactions).size(), stored);

  // A limit before today: no planned figures, the balance still up to today.
  const TAccount early = Find(List(false, true, 0, 0, kToday - 5), a);
  // The balance is the same 65 as with the later limit, because the limit moves only the planned
  // figures.
  EXPECT_EQ(early.balance, 65);
  EXPECT_EQ(early.plannedIncome, 0);
}

TEST_F(AccountListTest, GroupMarksFollowRunsOfOneGroup) {
  const uint64_t groupA = build.Group(u"GA");
  const uint64_t groupB = build.Group(u"GB");
  const uint64_t hiddenGroup = build.Group(u"GH", Access{7, 1, 0});
  // Each account gets position i + 1, so the expected list order is the order of the groups
  // vector. The groupIcon of 99 shows which accounts receive their group's icon instead.
  auto account = [&](uint64_t group, int32_t position) {
    auto acc = std::make_unique<TAccount>();
    acc->groupId = group;
    acc->groupIcon = 99;  // kept when the account has no group
    const uint64_t id = build.Add(std::move(acc));
    build.SortOrder(5, id, position);
    return id;
  };
  const std::vector<uint64_t> groups = {groupA, groupA, groupB, 0, groupB, groupA, hiddenGroup};
  std::vector<uint64_t> ids;
  for (size_t i = 0; i < groups.size(); ++i) {
    ids.push_back(account(groups[i], static_cast<int32_t>(i + 1)));
  }
  // Group B's stored copy gets icon 12 through UpdateEntry, so the list must read the current
  // group, and only B's accounts should carry 12.
  auto g = std::make_unique<TAccGroup>(*testing::Stored<TAccGroup>(db, groupB));
  g->iconIndex = 12;
  ASSERT_TRUE(db.UpdateEntry(std::move(g)));
  db.LogIn(5);

  const std::vector<TAccount> list = List(false, false);
  ASSERT_EQ(IdsOf(list), ids);
  std::vector<int> first, has;
  for (const TAccount& a : list) {
    first.push_back(a.firstOfGroup);
    has.push_back(a.hasGroup);
  }
  // hasGroup is 0 for the account without a group and for the one whose group user 5 cannot see.
  // firstOfGroup is 1 where a run of one group starts. The fourth account, which has no group,
  // does not break B's run, so the B after it is not first, while the return to A is.
  EXPECT_EQ(has, (std::vector<int>{1, 1, 1, 0, 1, 1, 0}));
  EXPECT_EQ(first, (std::vector<int>{1, 0, 1, 0, 0, 1, 0}));
  EXPECT_EQ(list[2].groupIcon, 12u);
  EXPECT_EQ(list[3].groupIcon, 99u);
  EXPECT_EQ(list[6].groupIcon, 99u);  // its group is hidden from user 5
}

TEST_F(AccountListTest, NoAccountsStillEntersDueOccurrences) {
  // This is a separate store with no accounts. The call still succeeds and clears the vector,
  // which held one default account.
  testing::TestDalvoDB empty;
  std::vector<TAccount> accounts(1);
  EXPECT_TRUE(empty.GetAccounts(accounts, true, true, 0, 0, ADate(kToday)));
  EXPECT_TRUE(accounts.empty());

  // Back in the fixture's store, a daily schedule starting today has exactly one due occurrence,
  // so one list with balances leaves exactly one stored transaction.
  const uint64_t a = build.Account(u"A");
  AddSchedule(EveryDays(kToday, 1), Tx().From(a, 1));
  List(false, true);
  EXPECT_EQ(db.EntryTable(kTableTransactions).size(), 1u);
}

TEST_F(AccountListTest, BalancesAskedAgainFollowEveryChangeSinceTheLastTime) {
  const uint64_t a = build.Account(u"A", eur, 100);
  Add(Tx().From(a, 5).On(kToday - 1));
  Add(Tx().From(a, 7).On(kToday - 2), Access{7, 1, 0});  // hidden from user 5
  // Each call is a new GetAccounts with the same arguments, checking that repeated requests see
  // every change made between them.
  auto balance = [&] { return Find(List(false, true, 0, 0, kToday + 10), a).balance; };
  auto planned = [&] { return Find(List(false, true, 0, 0, kToday + 10), a).plannedExpense; };
  EXPECT_EQ(balance(), 100 - 5 - 7);
  EXPECT_EQ(balance(), 100 - 5 - 7);  // asked again, nothing changed

  const uint64_t added = Add(Tx().From(a, 3).On(kToday));
  EXPECT_EQ(balance(), 100 - 5 - 7 - 3);
  // Deleting the added transaction must restore the earlier balance.
  EXPECT_TRUE(db.DeleteEntry(kTableTransactions, added, true));
  EXPECT_EQ(balance(), 100 - 5 - 7);
  // User 5 cannot see the 7 paid two days ago, so it drops out. Logging back in as 0 brings it
  // back.
  db.LogIn(5);
  EXPECT_EQ(balance(), 100 - 5);
  db.LogIn(0);
  EXPECT_EQ(balance(), 100 - 5 - 7);

  // A schedule's coming occurrences are planned, and once today reaches one
  // it is entered and counts in the balance.
  AddSchedule(EveryDays(kToday + 2, 30), Tx().From(a, 4));
  // The first occurrence is two days ahead, so it is planned and not yet in the balance.
  EXPECT_EQ(planned(), -4);
  EXPECT_EQ(balance(), 100 - 5 - 7);
  // Moving today onto that occurrence enters it on the next list. The following occurrence, at
  // today plus 32, lies beyond the fixed limit of today plus 10 but inside today plus 40.
  env.today = kToday + 2;
  EXPECT_EQ(balance(), 100 - 5 - 7 - 4);
  EXPECT_EQ(planned(), 0);  // the next one is after the limit
  EXPECT_EQ(Find(List(false, true, 0, 0, kToday + 40), a).plannedExpense, -4);
}

}  // namespace
}  // namespace dalvo
