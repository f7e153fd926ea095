/*
 * Computes the period around a day that the period bar offers, and the step to the neighbouring
 * period. Months become one running index, year times 12 plus a month from 0 to 11, so month
 * arithmetic needs no carries. Days go through ADate's day numbers.
 */
#include "ui/common/period_stepping.h"

#include <cstdint>

namespace PeriodStepping {

namespace {

using dalvo::ADate;

constexpr int64_t kFirstYear = 1;
constexpr int64_t kLastYear = 9999;

// Months counted from January of year 0, so that month arithmetic needs no
// carries.
int64_t MonthIndex(ADate day) { return int64_t{day.Year()} * 12 + day.Month(); }

bool MonthIndexValid(int64_t index) {
  return index >= kFirstYear * 12 && index <= kLastYear * 12 + 11;
}

ADate FirstOfMonth(int64_t index) {
  return ADate(static_cast<int16_t>(index / 12), static_cast<int16_t>(index % 12), 1);
}

ADate LastOfMonth(int64_t index) {
  const auto year = static_cast<int16_t>(index / 12);
  const auto month = static_cast<int16_t>(index % 12);
  return ADate(year, month, static_cast<int16_t>(ADate::DaysInMonth(year, month)));
}

// Day numbers of 0001-01-01 and 9999-12-31.
int64_t FirstDayNumber() { return ADate(1, 0, 1).DayNumber(); }
int64_t LastDayNumber() { return ADate(9999, 11, 31).DayNumber(); }

}  // namespace

TPeriod PeriodOfKind(TPeriodKind kind, ADate today, int firstDayOfWeek) {
  switch (kind) {
    case TPeriodKind::Day:
      return {today, today};
    case TPeriodKind::Week: {
      // Negative values wrap too: -1 gives 6 and 8 gives 1, so the loop walks back at most six
      // days while DayOfWeek yields 0 to 6.
      const int start = ((firstDayOfWeek % 7) + 7) % 7;
      ADate first = today;
      while (first.DayOfWeek() != start) first = ADate(first.DayNumber() - 1);
      return {first, ADate(first.DayNumber() + 6)};
    }
    case TPeriodKind::Month:
      return {FirstOfMonth(MonthIndex(today)), LastOfMonth(MonthIndex(today))};
    case TPeriodKind::Quarter: {
      // Example: a day in May (month 4) drops 4 % 3 = 1 month, so the quarter runs from April 1 to
      // June 30.
      const int64_t first = MonthIndex(today) - today.Month() % 3;
      return {FirstOfMonth(first), LastOfMonth(first + 2)};
    }
    case TPeriodKind::Year: {
      const int64_t january = int64_t{today.Year()} * 12;
      return {FirstOfMonth(january), LastOfMonth(january + 11)};
    }
  }
  // Reached only for a value outside the enum's five kinds.
  return {today, today};
}

bool IsWholeMonths(const TPeriod& period) {
  return period.first.Day() == 1 &&
         period.last.Day() == ADate::DaysInMonth(period.last.Year(), period.last.Month());
}

TPeriod Step(const TPeriod& period, int direction) {
  const int sign = direction < 0 ? -1 : 1;
  if (IsWholeMonths(period)) {
    const int64_t firstMonth = MonthIndex(period.first);
    const int64_t lastMonth = MonthIndex(period.last);
    // Example: January to March gives a count of 3, so the next step is April 1 to June 30. The
    // new last day comes from the new month, not from March's 31.
    const int64_t count = lastMonth - firstMonth + 1;
    const int64_t newFirst = firstMonth + sign * count;
    const int64_t newLast = lastMonth + sign * count;
    if (!MonthIndexValid(newFirst) || !MonthIndexValid(newLast)) return period;
    return {FirstOfMonth(newFirst), LastOfMonth(newLast)};
  }
  // Example: the 10th to the 16th is seven days long, so the next step is the 17th to the 23rd.
  const int64_t shift = sign * (int64_t{period.last.DayNumber()} - period.first.DayNumber() + 1);
  const int64_t first = period.first.DayNumber() + shift;
  const int64_t last = period.last.DayNumber() + shift;
  if (first < FirstDayNumber() || last > LastDayNumber()) return period;
  return {ADate(static_cast<int32_t>(first)), ADate(static_cast<int32_t>(last))};
}

}  // namespace PeriodStepping
