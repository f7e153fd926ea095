#include "db/scheduler/recurrence.h"

#include <cstdint>

namespace dalvo {

namespace {

constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;

bool IsLeap(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Month 0-11 of a year, in days.
int64_t MonthLength(int64_t year, int month) {
  static constexpr int kCommon[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && IsLeap(year) ? 29 : kCommon[month];
}

// The calendar month that holds a day, walked one month at a time. Works in
// 64 bits so that no day number of the 32-bit range overflows it.
struct MonthCursor {
  int64_t year = 0;
  int month = 0;         // 0-11
  int64_t firstDay = 0;  // day number of the month's first day
  int64_t length = 0;

  explicit MonthCursor(int64_t day) {
    // Civil date from a day count since 1970-01-01 (Howard Hinnant's method).
    const int64_t z = day + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t dayOfMonth = doy - (153 * mp + 2) / 5 + 1;
    const int64_t civilMonth = mp < 10 ? mp + 3 : mp - 9;  // 1-12
    year = yoe + era * 400 + (civilMonth <= 2 ? 1 : 0);
    month = static_cast<int>(civilMonth - 1);
    firstDay = day - (dayOfMonth - 1);
    length = MonthLength(year, month);
  }

  void Next() {
    firstDay += length;
    if (++month == kMonthsPerYear) {
      month = 0;
      ++year;
    }
    length = MonthLength(year, month);
  }
};

bool AnyFlag(const uint8_t* flags, int count) {
  for (int i = 0; i < count; ++i) {
    if (flags[i] != 0) return true;
  }
  return false;
}

// Whether a monthly rule can fall on any day at all: some flagged month has
// the day it asks for, in some year.
bool MonthlyRuleCanMatch(const TScheduleRule& rule) {
  if (rule.interval < 1 || rule.interval > TScheduleRule::kLastDayOfMonth) return false;
  for (int m = 0; m < kMonthsPerYear; ++m) {
    if (rule.months[m] == 0) continue;
    const int64_t longest = m == 1 ? 29 : MonthLength(1, m);
    if (rule.interval == TScheduleRule::kLastDayOfMonth || rule.interval <= longest) return true;
  }
  return false;
}

bool WeeklyRuleCanMatch(const TScheduleRule& rule) {
  return rule.weekParity <= TScheduleRule::kEvenWeeks && AnyFlag(rule.weekdays, kDaysPerWeek);
}

bool WeekParityHolds(uint8_t parity, int weekOfYear) {
  switch (parity) {
    case TScheduleRule::kEveryWeek:
      return true;
    case TScheduleRule::kOddWeeks:  // week 0 is the first, odd, week
      return weekOfYear % 2 == 0;
    case TScheduleRule::kEvenWeeks:
      return weekOfYear % 2 == 1;
    default:
      return false;
  }
}

bool WeeklyMatch(const TScheduleRule& rule, ADate day) {
  return rule.weekdays[day.DayOfWeek()] != 0 && WeekParityHolds(rule.weekParity, day.WeekOfYear());
}

// Calls visit(day) for every day from first to last, ascending, on which the
// rule falls, until visit returns false. Produces the same days as testing
// every day of the span with Matches, but steps straight from one candidate
// to the next where the kind allows it.
template <class Visit>
void ForEachMatch(const TScheduleRule& rule, ADate first, ADate last, Visit visit) {
  const int64_t from = first.DayNumber();
  const int64_t to = last.DayNumber();
  if (from > to) return;
  switch (rule.kind) {
    case TScheduleRule::kEveryNDays: {
      if (rule.interval == 0) return;  // no step: falls on no day
      for (int64_t d = from; d <= to; d += rule.interval) {
        if (!visit(ADate(static_cast<int32_t>(d)))) return;
      }
      return;
    }
    case TScheduleRule::kWeekly: {
      if (!WeeklyRuleCanMatch(rule)) return;
      for (int64_t d = from; d <= to; ++d) {
        const ADate day(static_cast<int32_t>(d));
        if (WeeklyMatch(rule, day) && !visit(day)) return;
      }
      return;
    }
    case TScheduleRule::kMonthly: {
      if (!MonthlyRuleCanMatch(rule)) return;
      for (MonthCursor month(from); month.firstDay <= to; month.Next()) {
        if (rule.months[month.month] == 0) continue;
        const int64_t dayOfMonth =
            rule.interval == TScheduleRule::kLastDayOfMonth ? month.length : rule.interval;
        if (dayOfMonth > month.length) continue;
        const int64_t d = month.firstDay + dayOfMonth - 1;
        if (d < from || d > to) continue;
        if (!visit(ADate(static_cast<int32_t>(d)))) return;
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace

ADate TRecurrence::LastDayOfSpan(const TScheduleRule& rule, ADate limitDay) {
  return rule.hasEnd != 0 && rule.lastDay < limitDay ? rule.lastDay : limitDay;
}

bool TRecurrence::Matches(const TScheduleRule& rule, ADate walkStart, ADate day) {
  switch (rule.kind) {
    case TScheduleRule::kEveryNDays: {
      if (rule.interval == 0 || day < walkStart) return false;
      const int64_t steps = int64_t{day.DayNumber()} - walkStart.DayNumber();
      return steps % rule.interval == 0;
    }
    case TScheduleRule::kWeekly:
      return WeeklyRuleCanMatch(rule) && WeeklyMatch(rule, day);
    case TScheduleRule::kMonthly: {
      if (!MonthlyRuleCanMatch(rule)) return false;
      const MonthCursor month(day.DayNumber());
      if (rule.months[month.month] == 0) return false;
      const int64_t dayOfMonth = day.DayNumber() - month.firstDay + 1;
      return rule.interval == TScheduleRule::kLastDayOfMonth ? dayOfMonth == month.length
                                                             : dayOfMonth == rule.interval;
    }
    default:
      return false;
  }
}

ADate TRecurrence::FirstOccurrence(const TScheduleRule& rule, ADate limitDay) {
  ADate found;
  ForEachMatch(rule, rule.firstDay, LastDayOfSpan(rule, limitDay), [&found](ADate day) {
    found = day;
    return false;
  });
  return found;
}

void TRecurrence::CollectOccurrences(TScheduleRule& rule, ADate limitDay, TDays& due,
                                     TDays& upcoming) const {
  // The walk keeps the start it began with; Classify moves the rule's own.
  const ADate walkStart = rule.firstDay;
  ForEachMatch(rule, walkStart, LastDayOfSpan(rule, limitDay), [&](ADate day) {
    Classify(rule, day, due, upcoming);
    return true;
  });
}

void TRecurrence::Classify(TScheduleRule& rule, ADate day, TDays& due, TDays& upcoming) const {
  if (day > today_) {
    upcoming.push_back(day);
    return;
  }
  if (rule.isVirtual == 0) due.push_back(day);
  const int64_t step = rule.kind == TScheduleRule::kEveryNDays ? rule.interval : 1;
  const int64_t next = int64_t{day.DayNumber()} + step;
  // A start beyond the last day number would need a wider type; the last
  // day number already lies past every limit a caller can pass.
  rule.firstDay = ADate(static_cast<int32_t>(next > INT32_MAX ? INT32_MAX : next));
}

}  // namespace dalvo
