#pragma once

#include "db/entries/adate.h"

// The arithmetic of the period bar: the standard periods around a day, and
// the step to the previous or next period. Plain functions over calendar days;
// the bar (TDateFrame) only shows and posts what they return.
namespace PeriodStepping {

// A period of whole days, first <= last.
struct TPeriod {
  dalvo::ADate first;
  dalvo::ADate last;
  bool operator==(const TPeriod&) const = default;
};

// The kinds of the period bar's menu (its "Custom" item is a dialog).
enum class TPeriodKind { Day, Week, Month, Quarter, Year };

// The period of a kind that holds `today`. A week starts on firstDayOfWeek
// (0 Monday to 6 Sunday); any other value is taken modulo 7, so a damaged
// database cannot make the search for the week's start run forever.
TPeriod PeriodOfKind(TPeriodKind kind, dalvo::ADate today, int firstDayOfWeek);

// Whether the period runs from the 1st of a month to the last day of a month.
bool IsWholeMonths(const TPeriod& period);

// The next (direction > 0) or previous (direction < 0) period: a run of whole
// months moves by its number of months, ending on the last day of its last
// month; any other period moves by its length in days plus one. A step that
// would leave the years 1 to 9999 returns the period unchanged.
TPeriod Step(const TPeriod& period, int direction);

}  // namespace PeriodStepping
