#include "db/entries/budget_period.h"

#include <algorithm>
#include <limits>

namespace dalvo {

namespace {

// Days are worked out in 64 bits so that stepping past either end of the
// 32-bit day range cannot overflow; only days inside it are ever looked up.
constexpr int64_t kMinDay = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxDay = std::numeric_limits<int32_t>::max();

ADate At(int64_t day) { return ADate(static_cast<int32_t>(std::clamp(day, kMinDay, kMaxDay))); }

struct Span {
  int64_t first;
  int64_t last;
};

// The calendar month that holds a day. February's length is read off the
// calendar (is its 29th day still February?) so it is right for every day
// number, not only for years that fit the 16-bit year of ADate.
Span MonthOf(int64_t day) {
  ADate date = At(day);
  int64_t first = day - (date.Day() - 1);
  int month = date.Month();
  int length = ADate::MonthDays[0][month];
  if (month == 1) length = At(first + 28).Month() == 1 ? 29 : 28;
  return {first, first + length - 1};
}

// The month of a day widened by whole months back and forward.
Span MonthsAround(int64_t day, int monthsBack, int monthsForward) {
  Span span = MonthOf(day);
  for (int i = 0; i < monthsBack && span.first - 1 >= kMinDay; ++i) {
    span.first = MonthOf(span.first - 1).first;
  }
  for (int i = 0; i < monthsForward && span.last + 1 <= kMaxDay; ++i) {
    span.last = MonthOf(span.last + 1).last;
  }
  return span;
}

// The day itself or the nearest day before it that falls on firstWeekday.
int64_t WeekStart(int64_t day, int firstWeekday) {
  return day - (At(day).DayOfWeek() - firstWeekday + 7) % 7;
}

// The day itself or the nearest day after it that falls on the weekday
// before firstWeekday.
int64_t WeekEnd(int64_t day, int firstWeekday) {
  int lastWeekday = (firstWeekday + 6) % 7;
  return day + (lastWeekday - At(day).DayOfWeek() + 7) % 7;
}

// Two weeks: the day's week and the one after it, or the one before it and
// the day's week, chosen by the parity of the day's week of the year.
Span TwoWeeks(int64_t day, bool startsInEvenWeek, int firstWeekday) {
  bool evenWeek = At(day).WeekOfYear() % 2 == 0;
  Span span = evenWeek == startsInEvenWeek ? Span{day, day + 7} : Span{day - 7, day};
  return {WeekStart(span.first, firstWeekday), WeekEnd(span.last, firstWeekday)};
}

}  // namespace

TDayRange CalendarPeriodOf(int32_t interval, ADate date, int firstWeekday) {
  if (firstWeekday < 0 || firstWeekday > 6) firstWeekday = 0;
  const int64_t day = date.DayNumber();
  Span span{day, day};
  switch (interval) {
    case kIntervalWeek:
      span = {WeekStart(day, firstWeekday), WeekEnd(day, firstWeekday)};
      break;
    case kIntervalMonth:
      span = MonthOf(day);
      break;
    case kIntervalQuarter:
      span = MonthsAround(day, date.Month() % 3, 2 - date.Month() % 3);
      break;
    case kIntervalYear:
      span = MonthsAround(day, date.Month(), 11 - date.Month());
      break;
    case kIntervalTwoWeeksOdd:
      span = TwoWeeks(day, true, firstWeekday);
      break;
    case kIntervalTwoWeeksEven:
      span = TwoWeeks(day, false, firstWeekday);
      break;
    default:  // a day, or a kind whose period is not a calendar one
      break;
  }
  // Near the ends of the day range a period is cut to the days that exist;
  // it always holds the day, so walks from period to period always move on.
  span.first = std::clamp(span.first, kMinDay, day);
  span.last = std::clamp(span.last, day, kMaxDay);
  return {At(span.first), At(span.last)};
}

}  // namespace dalvo
