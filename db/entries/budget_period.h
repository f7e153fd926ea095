#pragma once

#include <cstdint>

#include "db/entries/adate.h"

namespace dalvo {

// How long one period of a budget is.
enum TBudgetInterval : int32_t {
  kIntervalNone = 0,  // one period: the budget's own start-to-end range
  kIntervalDay = 1,
  kIntervalWeek = 2,
  kIntervalMonth = 3,
  kIntervalQuarter = 4,
  kIntervalYear = 5,
  kIntervalTwoWeeksOdd = 6,   // two weeks beginning in a week whose WeekOfYear is even
  kIntervalTwoWeeksEven = 7,  // two weeks beginning in a week whose WeekOfYear is odd
};

// First and last day of a period, both included.
struct TDayRange {
  ADate first;
  ADate last;
  bool operator==(const TDayRange&) const = default;
};

// The calendar period of one of the kinds 1 to 7 that holds a day. Weeks begin
// on firstWeekday (0 Monday to 6 Sunday; any other value counts as Monday).
// The result always holds the day, also at the ends of the day-number range,
// where it is cut to the days that exist. Kind 0 and unknown kinds depend on the
// budget's own range and are not answered here: the day alone is returned.
TDayRange CalendarPeriodOf(int32_t interval, ADate day, int firstWeekday);

}  // namespace dalvo
