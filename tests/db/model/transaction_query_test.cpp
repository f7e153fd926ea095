/*
 * Checks GetTransactions, which fills the list a TTransactionQuery points at with the rows of a
 * day range. Each row is converted into the query's currency and carries a running balance that
 * starts from the balance before the range. The fixture's two accounts start the francs balance at
 * 100 × 2 + 50 × 0.5 = 225, and Query builds a franc query over a day range that writes into the
 * fixture's list. The tests cover filters, kept uncleared rows, planned copies of schedules,
 * loading of texts and tags, copying rows in threads, the caller's query left unchanged, and the
 * first transaction day.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/db/model/query_fixture.h"

namespace dalvo {
namespace {

using testing::IdsOf;
using testing::Tx;

// Two accounts in other currencies than the query's: euro (initial 100, 2
// francs each) and dollar (initial 50, half a franc each).
class TransactionQueryTest : public testing::QueryTest {
 protected:
  TransactionQueryTest() {
    euro = build.Account(u"Euro account", eur, 100.0);
    dollar = build.Account(u"Dollar account", usd, 50.0);
  }

  // Every query writes into result, which each call replaces, and its days are given as day
  // numbers.
  TTransactionQuery Query(int32_t first, int32_t last) {
    TTransactionQuery query;
    query.result = &result;
    query.currency = chf;
    query.firstDay = ADate(first);
    query.lastDay = ADate(last);
    return query;
  }

  uint64_t euro = 0;
  uint64_t dollar = 0;
  TTransactions result;
};

TEST_F(TransactionQueryTest, ConvertsAmountsAndRunsTheBalanceByDayThenId) {
  // The expected conversions below rest on this rate.
  ASSERT_EQ(db.GetExchangeRate(eur, chf), 2.0);
  // Before the range: counts in the opening balance (225 - 20).
  Add(Tx().From(euro, 10).On(kToday - 20));
  // Same day: the transfer has the smaller id and comes first.
  const uint64_t transfer = Add(Tx().From(euro, 30).To(dollar, 36).On(kToday - 5));
  const uint64_t income = Add(Tx().To(dollar, 40).On(kToday - 5));
  // Uncleared up to today: listed, converted, but moves no balance.
  const uint64_t uncleared = Add(Tx().From(euro, 5).On(kToday - 3).Status(kStatusUncleared));
  // Uncleared after today: counts.
  const uint64_t later = Add(Tx().From(dollar, 8).On(kToday + 2).Status(kStatusUncleared));
  // After the range: neither listed nor counted.
  Add(Tx().From(euro, 1000).On(kToday + 6));

  // Opening 225 - 20 = 205. The transfer's -42 gives 163, the income's +20 gives 183, the
  // uncleared row leaves 183, and the later row's -4 gives 179.
  db.GetTransactions(Query(kToday - 10, kToday + 5));
  ASSERT_EQ(IdsOf(result), (std::vector<uint64_t>{transfer, income, uncleared, later}));
  std::vector<double> converted, running;
  for (const TTransaction& t : result) {
    converted.push_back(t.convertedAmount);
    running.push_back(t.runningBalance);
  }
  // Transfer -60 + 36 × 0.5 = -42, income 40 × 0.5 = 20, uncleared 5 euro = -10, later 8 dollars =
  // -4.
  EXPECT_EQ(converted, (std::vector<double>{-42, 20, -10, -4}));
  EXPECT_EQ(running, (std::vector<double>{163, 183, 183, 179}));
  EXPECT_EQ(result.front().description, u"");  // texts loaded: none stored

  // The range given last day first is the same range.
  TTransactions swapped;
  TTransactionQuery reversed = Query(kToday + 5, kToday - 10);
  // A second list keeps result intact for the comparison.
  reversed.result = &swapped;
  db.GetTransactions(reversed);
  EXPECT_EQ(IdsOf(swapped), IdsOf(result));

  // Only the euro account: the transfer takes 60 francs out of it.
  TTransactionQuery euroOnly = Query(kToday - 10, kToday + 5);
  // With the euro account alone, the opening balance is 200 - 20, and the income and the later
  // row, which touch only the dollar account, drop out.
  euroOnly.accounts = {euro};
  db.GetTransactions(euroOnly);
  ASSERT_EQ(IdsOf(result), (std::vector<uint64_t>{transfer, uncleared}));
  EXPECT_EQ(result.front().convertedAmount, -60.0);
  EXPECT_EQ(result.front().runningBalance, 200.0 - 20 - 60);
}

TEST_F(TransactionQueryTest, FiltersRemoveRowsWithoutChangingTheBalanceOfTheOthers) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t groceries = build.Category(u"Groceries", food);
  const uint64_t rent = build.Category(u"Rent", TCategory::kRootExpense);
  const uint64_t trip = build.Category(u"Trip", TCategory::kRootTags);
  const uint64_t paris = build.Category(u"Paris", trip);

  // a sits in Groceries under Food, carries Paris under Trip and is marked. b is Rent and
  // reconciled, c is Food, uncleared and a loan, and d is an income tagged Trip with no category.
  const uint64_t a =
      Add(Tx().From(euro, 1).On(kToday - 3).Category(groceries).Tags({paris}).Marked());
  const uint64_t b =
      Add(Tx().From(euro, 2).On(kToday - 2).Category(rent).Status(kStatusReconciled));
  const uint64_t c =
      Add(Tx().From(euro, 3).On(kToday - 1).Status(kStatusUncleared).Category(food).Loan(77, 3));
  const uint64_t d = Add(Tx().To(dollar, 4).Tags({trip}));

  struct Case {
    const char* label;
    std::function<void(TTransactionQuery&)> set;
    std::vector<uint64_t> ids;
  };
  // Category and tag filters take descendants too. Filtering on category 0 keeps only d, the
  // single row without a category.
  const std::vector<Case> cases = {
      {"no filter", [](TTransactionQuery&) {}, {a, b, c, d}},
      {"a category with its descendants",
       [&](TTransactionQuery& q) { q.categories = {food}; },
       {a, c}},
      {"the expense root", [&](TTransactionQuery& q) { q.categories = {3}; }, {a, b, c}},
      {"no category matches only 0", [&](TTransactionQuery& q) { q.categories = {0}; }, {d}},
      {"a parent tag", [&](TTransactionQuery& q) { q.tags = {trip}; }, {a, d}},
      {"a child tag", [&](TTransactionQuery& q) { q.tags = {paris}; }, {a}},
      {"status reconciled",
       [](TTransactionQuery& q) {
         q.filterStatus = true;
         q.status = kStatusReconciled;
       },
       {b}},
      {"status uncleared",
       [](TTransactionQuery& q) {
         q.filterStatus = true;
         q.status = kStatusUncleared;
       },
       {c}},
      {"an unknown status",
       [](TTransactionQuery& q) {
         q.filterStatus = true;
         q.status = 3;
       },
       {}},
      {"marked",
       [](TTransactionQuery& q) {
         q.filterFavourite = true;
         q.favourite = 1;
       },
       {a}},
      {"loans only", [](TTransactionQuery& q) { q.loansOnly = true; }, {c}},
      {"tags without texts",
       [&](TTransactionQuery& q) {
         q.tags = {trip};
         q.withoutTexts = true;
       },
       {a, d}},
      {"a missing account", [](TTransactionQuery& q) { q.accounts = {999}; }, {}},
  };
  // Each case starts from a fresh query over the last ten days.
  for (const Case& c : cases) {
    TTransactionQuery query = Query(kToday - 10, kToday);
    c.set(query);
    db.GetTransactions(query);
    EXPECT_EQ(IdsOf(result), c.ids) << c.label;
  }

  // The category filter keeps the running balance of all selected rows:
  // 225 - 2 - 4 (a and b) + 2 (d), c being uncleared.
  TTransactionQuery income = Query(kToday - 10, kToday);
  income.categories = {0};
  db.GetTransactions(income);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result.front().runningBalance, 225.0 - 2 - 4 + 2);
}

TEST_F(TransactionQueryTest, KeepUnclearedReturnsOldUnclearedRowsFirstWithTheOpeningBalance) {
  // This row is uncleared and 40 days old, so it lies before the range, yet it is listed because
  // keepUncleared is set.
  const uint64_t old = Add(Tx().From(euro, 7).On(kToday - 40).Status(kStatusUncleared));
  Add(Tx().From(euro, 5).On(kToday - 40));  // cleared: in the opening balance only
  const uint64_t inRange = Add(Tx().From(euro, 1).On(kToday - 1));

  TTransactionQuery query = Query(kToday - 10, kToday);
  query.keepUncleared = true;
  db.GetTransactions(query);
  ASSERT_EQ(IdsOf(result), (std::vector<uint64_t>{old, inRange}));
  // The kept row shows the opening balance: 225 minus the cleared 10 francs, since an uncleared
  // row dated up to today moves nothing. Its -14 is 7 euro at 2 francs each.
  EXPECT_EQ(result.front().runningBalance, 225.0 - 10);
  EXPECT_EQ(result.front().convertedAmount, -14.0);
  // inRange then takes 2 francs off, leaving 213.
  EXPECT_EQ(result.back().runningBalance, 225.0 - 10 - 2);
}

TEST_F(TransactionQueryTest, PlannedOccurrencesJoinTheirDaysAndCountWhateverTheirStatus) {
  // Occurrences fall on today + 1, + 4 and + 7. The range from today to today + 5 holds the first
  // two, on either side of the stored row on + 2.
  const uint64_t schedule = AddSchedule(
      EveryDays(kToday + 1, 3), Tx().From(euro, 10).Status(kStatusUncleared).Description(u"Gym"));
  const uint64_t stored = Add(Tx().From(euro, 1).On(kToday + 2));

  db.GetTransactions(Query(kToday, kToday + 5));
  ASSERT_EQ(result.size(), 3u);
  auto it = result.begin();
  EXPECT_EQ(it->plannedCopy, 1);
  EXPECT_EQ(it->scheduleId, schedule);
  EXPECT_EQ(it->date, ADate(kToday + 1));
  EXPECT_EQ(it->description, u"Gym");
  // The schedule is uncleared, yet its planned copy still takes 20 francs.
  EXPECT_EQ(it->runningBalance, 225.0 - 20);
  EXPECT_EQ((++it)->header.id, stored);
  EXPECT_EQ((++it)->date, ADate(kToday + 4));
  // 205 - 2 for the stored row, then 20 more for the second occurrence.
  EXPECT_EQ(it->runningBalance, 225.0 - 20 - 2 - 20);

  // A range that ends before today gets no planned copies.
  db.GetTransactions(Query(kToday - 5, kToday - 1));
  // No stored row lies in that range either, so the list is empty.
  EXPECT_TRUE(result.empty());
}

TEST_F(TransactionQueryTest, WithoutTextsRowsCarryNeitherTextsNorTags) {
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  Add(Tx().From(euro, 1).Tags({tag}).Description(u"Lunch"));
  TTransactionQuery query = Query(kToday, kToday);
  // withoutTexts leaves the description and tags out even when they are stored.
  query.withoutTexts = true;
  db.GetTransactions(query);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_TRUE(result.front().description.empty());
  EXPECT_TRUE(result.front().tagIds.empty());

  // The same query without the flag loads both.
  db.GetTransactions(Query(kToday, kToday));
  EXPECT_EQ(result.front().description, u"Lunch");
  EXPECT_EQ(result.front().tagIds, std::vector<uint64_t>{tag});
}

TEST_F(TransactionQueryTest, ManyRowsLoadTheirTagsThroughOneLinkIndex) {
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  std::vector<uint64_t> tagged;
  for (int i = 0; i < 40; ++i) {
    // Forty rows over five days, with every even one tagged. The tag filter must return exactly
    // those rows, each carrying its single tag.
    const uint64_t id =
        Add(Tx().From(euro, 1)
                .On(kToday - i % 5)
                .Tags(i % 2 == 0 ? std::vector<uint64_t>{tag} : std::vector<uint64_t>{}));
    if (i % 2 == 0) tagged.push_back(id);
  }
  TTransactionQuery query = Query(kToday - 10, kToday);
  query.tags = {tag};
  db.GetTransactions(query);
  EXPECT_EQ(result.size(), tagged.size());
  for (const TTransaction& t : result) EXPECT_EQ(t.tagIds, std::vector<uint64_t>{tag});
}

// A query whose rows several threads copy gives what one thread gives: the
// same rows in the same order with their balances, texts and tags, whatever
// the filters and however many nodes the last result leaves to refill.
TEST_F(TransactionQueryTest, RowsCopiedByThreadsAreThoseOfOneThread) {
  const uint64_t food = build.Category(u"Food", TCategory::kRootExpense);
  const uint64_t tag = build.Category(u"Tag", TCategory::kRootTags);
  // 300 rows mix incomes and expenses, uncleared rows, Food, the tag, and descriptions of 30
  // lengths. A schedule every two days from tomorrow adds planned copies inside each range.
  for (int i = 0; i < 300; ++i) {
    Tx tx = Tx().On(kToday - i % 40).Status(i % 7 == 0 ? kStatusUncleared : kStatusCleared);
    if (i % 3 == 0) {
      tx.To(dollar, i);
    } else {
      tx.From(euro, i);
    }
    if (i % 4 == 0) tx.Category(food);
    if (i % 5 == 0) tx.Tags({tag});
    Add(tx.Description(u"Row " + std::u16string(static_cast<size_t>(i % 30), u'x')));
  }
  AddSchedule(EveryDays(kToday + 1, 2), Tx().From(euro, 10).Description(u"Gym"));

  // The fields compared between runs. The defaulted == compares them all.
  struct TRow {
    uint64_t id;
    double balance;
    double converted;
    std::u16string description;
    std::vector<uint64_t> tags;
    uint8_t planned;
    bool operator==(const TRow&) const = default;
  };
  // The first row where two lists differ, for the failure message.
  auto firstDifference = [](const std::vector<TRow>& a, const std::vector<TRow>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return std::string("none");
    std::string text = "row " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
                       std::to_string(b.size());
    if (i < a.size() && i < b.size()) {
      text += ": id " + std::to_string(a[i].id) + "/" + std::to_string(b[i].id) + ", balance " +
              std::to_string(a[i].balance) + "/" + std::to_string(b[i].balance) + ", text " +
              std::to_string(a[i].description.size()) + "/" +
              std::to_string(b[i].description.size()) + ", tags " +
              std::to_string(a[i].tags.size()) + "/" + std::to_string(b[i].tags.size());
    }
    return text;
  };
  // Snapshot of result as comparable rows.
  auto rowsOf = [this] {
    std::vector<TRow> rows;
    for (const TTransaction& t : result) {
      // A planned occurrence gets a fresh id from each query: its schedule
      // names it.
      rows.push_back({t.plannedCopy ? t.scheduleId : t.header.id, t.runningBalance,
                      t.convertedAmount, t.description, t.tagIds, t.plannedCopy});
    }
    return rows;
  };
  // The order handed out beside the list: its rows, in the list's order.
  std::vector<const TTransaction*> order;
  // Addresses of result's elements in list order. After each query, the order handed out beside
  // the list must equal them.
  auto listed = [this] {
    std::vector<const TTransaction*> rows;
    for (const TTransaction& t : result) rows.push_back(&t);
    return rows;
  };
  const std::vector<std::pair<const char*, std::function<void(TTransactionQuery&)>>> filters = {
      {"no filter", [](TTransactionQuery&) {}},
      {"a category", [&](TTransactionQuery& q) { q.categories = {food}; }},
      {"a tag", [&](TTransactionQuery& q) { q.tags = {tag}; }},
      {"without texts", [](TTransactionQuery& q) { q.withoutTexts = true; }},
      {"a tag without texts",
       [&](TTransactionQuery& q) {
         q.tags = {tag};
         q.withoutTexts = true;
       }},
      {"uncleared kept", [](TTransactionQuery& q) { q.keepUncleared = true; }},
  };
  for (const auto& [label, set] : filters) {
    for (int32_t first : {kToday - 50, kToday - 20, kToday - 5}) {
      SCOPED_TRACE(std::string(label) + ", from " + std::to_string(first - kToday));
      TTransactionQuery query = Query(first, kToday + 10);
      set(query);
      query.order = &order;
      // The very high setting gives the reference rows, and result is emptied first so that this
      // run starts with no nodes to reuse.
      db.SetLeastRowsCopiedInThreads(1000000);
      result.clear();
      db.GetTransactions(query);
      const std::vector<TRow> one = rowsOf();
      ASSERT_FALSE(one.empty());
      EXPECT_EQ(order, listed());
      // With the setting at 1, the same query's rows are copied in threads, and they must match
      // the reference row for row.
      db.SetLeastRowsCopiedInThreads(1);
      db.GetTransactions(query);  // refilling the nodes of the same rows
      EXPECT_EQ(firstDifference(rowsOf(), one), "none");
      EXPECT_EQ(order, listed());
      // This wider, unfiltered query leaves more nodes in result than the next query needs.
      db.GetTransactions(Query(kToday - 50, kToday + 10));  // more nodes than rows
      db.GetTransactions(query);
      EXPECT_EQ(firstDifference(rowsOf(), one), "none");
      EXPECT_EQ(order, listed());
      result.clear();
      db.GetTransactions(query);  // no nodes to refill
      EXPECT_EQ(firstDifference(rowsOf(), one), "none");
      EXPECT_EQ(order, listed());
    }
  }
}

TEST_F(TransactionQueryTest, TheCallersRecordStaysAsItWas) {
  Add(Tx().From(euro, 1));
  // The range is given last day first, and the row falls inside it.
  TTransactionQuery query = Query(kToday + 1, kToday - 1);
  db.GetTransactions(query);
  // The caller's query is left as it was: no accounts filled in, and the first day not swapped.
  EXPECT_TRUE(query.accounts.empty());
  EXPECT_EQ(query.firstDay, ADate(kToday + 1));
  EXPECT_EQ(result.size(), 1u);
}

TEST_F(TransactionQueryTest, AnEmptyDatabaseGivesAnEmptyListAndTodayAsFirstDay) {
  // A separate database with no transactions at all.
  testing::TestDalvoDB empty;
  TTransactionQuery query = Query(kToday - 1, kToday);
  // This leftover row must be cleared.
  result.push_back(TTransaction());
  EXPECT_TRUE(empty.GetTransactions(query));
  EXPECT_TRUE(result.empty());
  // With no transactions, the first day is today.
  EXPECT_EQ(empty.GetFirstTransactionDay(), ADate(kToday));

  Add(Tx().From(euro, 1).On(kToday + 3));
  // A row after today leaves the first day at today, while an older row moves it back.
  EXPECT_EQ(db.GetFirstTransactionDay(), ADate(kToday));
  Add(Tx().From(euro, 1).On(kToday - 300));
  EXPECT_EQ(db.GetFirstTransactionDay(), ADate(kToday - 300));
}

}  // namespace
}  // namespace dalvo
