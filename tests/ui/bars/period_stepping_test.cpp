/*
 * Table-driven checks of PeriodStepping. Step moves a period one step forward or back.
 * PeriodOfKind builds the day, week, month, quarter or year that holds a given day. Dates are
 * written with months 1-12 and converted to ADate's zero-based month, and periods are compared as
 * text, so a failure prints readable dates.
 */
#include "ui/common/period_stepping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dalvo::ADate;
using PeriodStepping::TPeriod;
using PeriodStepping::TPeriodKind;

// Days written as the test tables read them: year, month 1-12, day.
ADate Day(int year, int month, int day) {
  // ADate counts months from 0, so 1-12 becomes 0-11 here, and Text adds the 1 back.
  return ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
               static_cast<int16_t>(day));
}

std::string Text(const TPeriod& p) {
  auto one = [](ADate d) {
    return std::to_string(d.Year()) + "-" + std::to_string(d.Month() + 1) + "-" +
           std::to_string(d.Day());
  };
  // Both ends are joined into one string, so a single comparison checks the whole period.
  return one(p.first) + " .. " + one(p.last);
}

struct StepCase {
  const char* name;
  TPeriod from;
  int direction;
  TPeriod to;
};

// A period running from a month's first day to a month's last day moves by its number of months
// and lands on the new month's real last day. Any other period shifts by last minus first plus one
// days.
TEST(PeriodStepping, WholeMonthsMoveByTheirCountOtherRangesByTheirLengthPlusOne) {
  // Worked: Jan 31 to Feb 27 2013 spans 28 days, so one step back gives Jan 3 to Jan 30. Mar 15 to
  // 31 spans 17 days and steps back to Feb 26 to Mar 14. A step past year 9999 or before year 1
  // leaves the period as it was.
  const StepCase cases[] = {
      {"month into a leap February",
       {Day(2012, 1, 1), Day(2012, 1, 31)},
       1,
       {Day(2012, 2, 1), Day(2012, 2, 29)}},
      {"leap February to March",
       {Day(2012, 2, 1), Day(2012, 2, 29)},
       1,
       {Day(2012, 3, 1), Day(2012, 3, 31)}},
      {"month back into a common February",
       {Day(2013, 3, 1), Day(2013, 3, 31)},
       -1,
       {Day(2013, 2, 1), Day(2013, 2, 28)}},
      {"first quarter back over the year end",
       {Day(2013, 1, 1), Day(2013, 3, 31)},
       -1,
       {Day(2012, 10, 1), Day(2012, 12, 31)}},
      {"last quarter on over the year end",
       {Day(2012, 10, 1), Day(2012, 12, 31)},
       1,
       {Day(2013, 1, 1), Day(2013, 3, 31)}},
      {"year", {Day(2011, 1, 1), Day(2011, 12, 31)}, 1, {Day(2012, 1, 1), Day(2012, 12, 31)}},
      {"two months over the year end",
       {Day(2012, 10, 1), Day(2012, 11, 30)},
       1,
       {Day(2012, 12, 1), Day(2013, 1, 31)}},
      {"two months back over the year end",
       {Day(2013, 2, 1), Day(2013, 3, 31)},
       -1,
       {Day(2012, 12, 1), Day(2013, 1, 31)}},
      {"seven months end on the month end of a February",
       {Day(2012, 1, 1), Day(2012, 7, 31)},
       1,
       {Day(2012, 8, 1), Day(2013, 2, 28)}},
      {"month ends but not whole months",
       {Day(2013, 1, 31), Day(2013, 2, 27)},
       -1,
       {Day(2013, 1, 3), Day(2013, 1, 30)}},
      {"begin not the first",
       {Day(2013, 3, 15), Day(2013, 3, 31)},
       -1,
       {Day(2013, 2, 26), Day(2013, 3, 14)}},
      {"one day", {Day(2013, 12, 31), Day(2013, 12, 31)}, 1, {Day(2014, 1, 1), Day(2014, 1, 1)}},
      {"one week", {Day(2013, 3, 4), Day(2013, 3, 10)}, -1, {Day(2013, 2, 25), Day(2013, 3, 3)}},
      {"no step past the last year",
       {Day(9999, 12, 1), Day(9999, 12, 31)},
       1,
       {Day(9999, 12, 1), Day(9999, 12, 31)}},
      {"no step before the first year",
       {Day(1, 1, 1), Day(1, 1, 5)},
       -1,
       {Day(1, 1, 1), Day(1, 1, 5)}},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(Text(PeriodStepping::Step(c.from, c.direction)), Text(c.to)) << c.name;
  }
}

struct KindCase {
  const char* name;
  TPeriodKind kind;
  ADate today;
  // Weekday the week starts on: 0 is Monday and 6 is Sunday, as the cases below use them.
  int firstDayOfWeek;
  TPeriod period;
};

// Each kind must return the period that contains today. First-weekday values outside 0-6, such as
// 13 or -1, fall back to Sunday.
TEST(PeriodStepping, StandardPeriodsHoldToday) {
  // 2013-03-10 is a Sunday, 2013-03-11 a Monday.
  const KindCase cases[] = {
      {"day", TPeriodKind::Day, Day(2013, 3, 10), 0, {Day(2013, 3, 10), Day(2013, 3, 10)}},
      {"week from Monday on a Sunday",
       TPeriodKind::Week,
       Day(2013, 3, 10),
       0,
       {Day(2013, 3, 4), Day(2013, 3, 10)}},
      {"week from Monday on a Monday",
       TPeriodKind::Week,
       Day(2013, 3, 11),
       0,
       {Day(2013, 3, 11), Day(2013, 3, 17)}},
      {"week from Sunday",
       TPeriodKind::Week,
       Day(2013, 3, 11),
       6,
       {Day(2013, 3, 10), Day(2013, 3, 16)}},
      {"damaged first day 13 is Sunday",
       TPeriodKind::Week,
       Day(2013, 3, 11),
       13,
       {Day(2013, 3, 10), Day(2013, 3, 16)}},
      {"damaged first day -1 is Sunday",
       TPeriodKind::Week,
       Day(2013, 3, 11),
       -1,
       {Day(2013, 3, 10), Day(2013, 3, 16)}},
      {"month of a leap February",
       TPeriodKind::Month,
       Day(2012, 2, 14),
       0,
       {Day(2012, 2, 1), Day(2012, 2, 29)}},
      {"second quarter",
       TPeriodKind::Quarter,
       Day(2013, 6, 30),
       0,
       {Day(2013, 4, 1), Day(2013, 6, 30)}},
      {"last quarter",
       TPeriodKind::Quarter,
       Day(2013, 10, 1),
       0,
       {Day(2013, 10, 1), Day(2013, 12, 31)}},
      {"year", TPeriodKind::Year, Day(2013, 7, 4), 0, {Day(2013, 1, 1), Day(2013, 12, 31)}},
  };
  for (const KindCase& c : cases) {
    // Each case is named in the failure message, since all cases run in one test.
    EXPECT_EQ(Text(PeriodStepping::PeriodOfKind(c.kind, c.today, c.firstDayOfWeek)), Text(c.period))
        << c.name;
  }
}

}  // namespace
