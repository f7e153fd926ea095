#include "db/model/range_rows.h"

#include <algorithm>

namespace dalvo {

namespace {

bool IdBefore(const TRangeRow& a, const TRangeRow& b) { return a.id < b.id; }

bool DayThenIdBefore(const TRangeRow& a, const TRangeRow& b) {
  if (a.date != b.date) return a.date < b.date;
  return a.id < b.id;
}

}  // namespace

void TRangeRows::SortByDay() {
  if (rows_.size() < 2) return;
  const auto [first, last] =
      std::minmax_element(rows_.begin(), rows_.end(),
                          [](const TRangeRow& a, const TRangeRow& b) { return a.date < b.date; });
  const int64_t lowest = first->date;
  const uint64_t span = static_cast<uint64_t>(int64_t{last->date} - lowest) + 1;
  // Days far apart (a query over centuries): counting would cost more than
  // comparing.
  if (span > 4 * rows_.size() + 4096) {
    std::stable_sort(rows_.begin(), rows_.end(), DayThenIdBefore);
    return;
  }
  dayStarts_.assign(span + 1, 0);
  for (const TRangeRow& row : rows_) ++dayStarts_[static_cast<size_t>(row.date - lowest) + 1];
  for (size_t day = 1; day <= span; ++day) dayStarts_[day] += dayStarts_[day - 1];
  sorted_.resize(rows_.size());
  // dayStarts_[day] moves on to the end of the day as its rows are placed.
  for (const TRangeRow& row : rows_)
    sorted_[dayStarts_[static_cast<size_t>(row.date - lowest)]++] = row;
  rows_.swap(sorted_);
  // Within a day the rows keep their order, which is by id for the stored
  // ones; rows added after them (planned occurrences) may need sorting in.
  auto dayBegin = rows_.begin();
  while (dayBegin != rows_.end()) {
    auto dayEnd = dayBegin + 1;
    bool ordered = true;
    for (; dayEnd != rows_.end() && dayEnd->date == dayBegin->date; ++dayEnd) {
      if (dayEnd->id < (dayEnd - 1)->id) ordered = false;
    }
    if (!ordered) std::stable_sort(dayBegin, dayEnd, IdBefore);
    dayBegin = dayEnd;
  }
}

}  // namespace dalvo
