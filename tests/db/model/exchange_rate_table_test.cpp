/*
 * Checks the in-memory exchange-rate table. A pair key keeps the smaller currency id first and
 * reports whether the ids were swapped, and keys compare as unsigned numbers. Each pair's history
 * sorts by day and then entry id, and a rate is read in either direction from the one stored key.
 * Lookups that find nothing, and a same-currency pair, convert at 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "db/model/exchange_rate_table.h"

namespace dalvo {
namespace {

// With only the top bit set, this is the largest id here, though a signed comparison would put it
// first. Each row using it therefore shows that ids compare unsigned.
constexpr uint64_t kHigh = uint64_t{1} << 63;

TEST(ExRateHeaderTest, AssignPutsTheSmallerIdFirstAndReportsASwap) {
  struct Case {
    uint64_t a, b, first, second;
    bool swapped;
  };
  for (const Case& c : std::vector<Case>{{5, 3, 3, 5, true},
                                         {3, 5, 3, 5, false},
                                         {7, 7, 7, 7, false},
                                         {kHigh, 1, 1, kHigh, true}}) {
    TExRateHeader key;
    EXPECT_EQ(key.Assign(c.a, c.b), c.swapped) << c.a << "," << c.b;
    EXPECT_EQ(key, (TExRateHeader{c.first, c.second}));
  }
}

TEST(ExRateHeaderTest, KeysOrderByFirstThenSecondAsUnsignedNumbers) {
  const ExRateCompare less;
  struct Case {
    TExRateHeader a, b;
  };
  // In every row a goes strictly before b.
  for (const Case& c : std::vector<Case>{{{1, 9}, {2, 3}},
                                         {{5, 6}, {kHigh, kHigh + 1}},
                                         {{5, 9}, {5, 12}},
                                         {{5, 12}, {6, 7}},
                                         {{7, 7}, {7, 8}}}) {
    EXPECT_TRUE(less(c.a, c.b)) << c.a.first << "," << c.a.second;
    EXPECT_FALSE(less(c.b, c.a));
  }
  EXPECT_FALSE(less({4, 4}, {4, 4}));
}

TEST(ExRateTableTest, HistoriesSortByDayThenEntryIdWhateverTheOrderOfArrival) {
  TExRateTable table;
  table.AddEntryRate(kHigh, 3, 5, ADate(0), 6.0);
  table.AddEntryRate(20, 3, 5, ADate(0), 5.0);
  table.AddEntryRate(10, 3, 5, ADate(0), 4.0);
  // Entry 30 is a day earlier, so it sorts first although it arrived last. The three day-0 entries
  // then sort by id, which puts kHigh last, and its 6.0 becomes the current rate.
  table.AddEntryRate(30, 3, 5, ADate(-1), 3.0);
  table.SortHistories();

  const TExRateHistory* history = table.Find(5, 3);
  ASSERT_NE(history, nullptr);
  std::vector<uint64_t> ids;
  for (const TExRateValue& v : *history) ids.push_back(v.entryId);
  EXPECT_EQ(ids, (std::vector<uint64_t>{30, 10, 20, kHigh}));
  EXPECT_EQ(CurrentRate(*history), 6.0);
  EXPECT_EQ(table.Pairs().size(), 1u);
}

TEST(ExRateTableTest, RatesTurnWithTheDirectionAskedFor) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    uint64_t first, second;  // as the entry stores them
    double stored;
    double keyRate;  // what the table holds for the pair (3, 5)
    double from3To5, from5To3;
  };
  // A pair stored as (5, 3) is swapped into key (3, 5) and its rate inverted, so 2.0 becomes 0.5.
  // The rows with 0, -4, NaN and -2 show that a swapped rate that is not positive is kept as 1.0,
  // while an unswapped one stays as stored. Reading the reverse direction of a key rate that is
  // not positive gives 1.0.
  for (const Case& c : std::vector<Case>{{5, 3, 2.0, 0.5, 0.5, 2.0},
                                         {3, 5, 2.0, 2.0, 2.0, 0.5},
                                         {3, 5, 0.0, 0.0, 0.0, 1.0},
                                         {5, 3, -4.0, 1.0, 1.0, 1.0},
                                         {5, 3, nan, 1.0, 1.0, 1.0},
                                         {3, 5, -2.0, -2.0, -2.0, 1.0}}) {
    TExRateTable table;
    table.AddEntryRate(1, c.first, c.second, ADate(10), c.stored);
    table.SortHistories();
    SCOPED_TRACE(c.stored);
    ASSERT_NE(table.Find(3, 5), nullptr);
    EXPECT_EQ(table.Find(3, 5)->back().rate, c.keyRate);
    EXPECT_EQ(table.Rate(3, 5), c.from3To5);
    EXPECT_EQ(table.Rate(5, 3), c.from5To3);
  }
}

TEST(ExRateTableTest, SameCurrencyAndUnknownPairsConvertAtOne) {
  TExRateTable table;
  table.AddEntryRate(1, 3, 5, ADate(10), 2.0);
  table.AddEntryRate(2, 8, 8, ADate(10), 9.0);  // a key no lookup consults
  table.SortHistories();
  // The (8, 8) key exists, yet a same-currency pair still converts at 1.0.
  EXPECT_EQ(table.Rate(8, 8), 1.0);
  EXPECT_EQ(table.Rate(0, 0), 1.0);
  EXPECT_EQ(table.Rate(3, 6), 1.0);
  EXPECT_EQ(table.Rate(6, 3), 1.0);
  EXPECT_EQ(table.Find(3, 6), nullptr);  // a lookup leaves nothing behind
  EXPECT_EQ(CurrentRate(TExRateHistory{}), 1.0);

  table.Clear();
  EXPECT_TRUE(table.Pairs().empty());
  EXPECT_EQ(table.Rate(3, 5), 1.0);
}

}  // namespace
}  // namespace dalvo
