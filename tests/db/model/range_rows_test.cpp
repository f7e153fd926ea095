#include "db/model/range_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace dalvo::testing {
namespace {

// What the sort must give: by day, then id, and rows equal in both in the
// order they came.
std::vector<TRangeRow> Reference(std::vector<TRangeRow> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const TRangeRow& a, const TRangeRow& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.id < b.id;
  });
  return rows;
}

// The rows are told apart by their converted amount, which numbers them as
// they came.
std::vector<double> Order(const std::vector<TRangeRow>& rows) {
  std::vector<double> order;
  for (const TRangeRow& row : rows) order.push_back(row.convertedAmount);
  return order;
}

// Stored rows come by ascending id on any day, planned ones after them with
// ids of their own (some equal to stored ones) on days among them.
std::vector<TRangeRow> QueryRows(std::mt19937& random, size_t stored, size_t planned,
                                 int32_t firstDay, int32_t days) {
  std::vector<TRangeRow> rows;
  std::uniform_int_distribution<int32_t> day(firstDay, firstDay + days - 1);
  for (size_t i = 0; i < stored; ++i) {
    rows.push_back({nullptr, 100 + 3 * i, static_cast<double>(rows.size()), day(random), true});
  }
  std::uniform_int_distribution<uint64_t> id(90, 100 + 3 * stored);
  for (size_t i = 0; i < planned; ++i) {
    rows.push_back({nullptr, id(random), static_cast<double>(rows.size()), day(random), false});
  }
  return rows;
}

TEST(RangeRowsTest, SortsByDayThenIdKeepingTheOrderOfEqualRows) {
  struct Case {
    const char* name;
    size_t stored;
    size_t planned;
    int32_t firstDay;
    int32_t days;
  };
  const Case cases[] = {
      {"empty", 0, 0, 0, 1},
      {"one row", 1, 0, 500, 1},
      {"one day", 50, 10, 700, 1},
      {"a month", 400, 30, 46000, 31},
      {"a year", 5000, 200, 46000, 366},
      {"days before the epoch", 300, 20, -400, 365},
      {"planned only", 0, 40, 46000, 10},
      // Far more days than rows: compared instead of counted.
      {"centuries", 200, 20, -100000, 200000},
  };
  std::mt19937 random(7);
  TRangeRows rangeRows;  // one object for all, as queries reuse it
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TRangeRow> rows = QueryRows(random, c.stored, c.planned, c.firstDay, c.days);
    rangeRows.Rows() = rows;
    rangeRows.SortByDay();
    EXPECT_EQ(Order(rangeRows.Rows()), Order(Reference(rows)));
  }
}

TEST(RangeRowsTest, RowsOfOneDayAndIdKeepTheirOrder) {
  TRangeRows rangeRows;
  rangeRows.Rows() = {
      {nullptr, 9, 0, 20, true}, {nullptr, 5, 1, 20, true},  {nullptr, 9, 2, 20, false},
      {nullptr, 5, 3, 19, true}, {nullptr, 5, 4, 20, false},
  };
  rangeRows.SortByDay();
  EXPECT_EQ(Order(rangeRows.Rows()), (std::vector<double>{3, 1, 4, 0, 2}));
}

}  // namespace
}  // namespace dalvo::testing
