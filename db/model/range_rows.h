#pragma once

#include <cstdint>
#include <vector>

#include "db/entries/transaction.h"

namespace dalvo {

// A transaction of a query's day range, before it is copied: only the rows
// that pass the filters are copied, but every one of them moves the balance.
// Its day and id are kept here so the sort need not reach into the entries.
struct TRangeRow {
  const TTransaction* entry;
  uint64_t id;
  double convertedAmount;
  int32_t date;  // day number
  bool counted;
};

// The rows of a transaction query and the buffers they are sorted with,
// kept from one query to the next: a year holds a hundred thousand rows,
// and fresh buffers for them cost a query more than filling them.
class TRangeRows {
 public:
  std::vector<TRangeRow>& Rows() { return rows_; }

  // Sorts the rows by day, then by id; rows of the same day and id keep
  // their order. The days of a query span a few hundred days at most, so
  // the rows are counted into their days rather than compared.
  void SortByDay();

 private:
  std::vector<TRangeRow> rows_;
  std::vector<TRangeRow> sorted_;
  std::vector<uint32_t> dayStarts_;
};

}  // namespace dalvo
