/*
 * Checks ADate's day numbering, calendar fields, leap-year table, conversion to and from a
 * floating date, rejection of impossible dates, and Today read from a bound test environment. Per
 * these cases, day 0 is 1970-01-01, months count from 0, weekdays count from 0 on Monday, and week
 * 0 runs until the year's first Monday.
 */
#include "db/entries/adate.h"

#include <gtest/gtest.h>

#include "db/entries/environment.h"

namespace dalvo {
namespace {

struct CalendarCase {
  int32_t day;
  int year, month, dayOfMonth, weekday, week;
};

// Each case is checked both ways: the day number gives the fields, and building from the fields
// gives the day number back.
TEST(ADateTest, CalendarFieldsOfKnownDays) {
  const CalendarCase cases[] = {
      {0, 1970, 0, 1, 3, 0},         // Thursday 1970-01-01
      {-1, 1969, 11, 31, 2, 52},     // Wednesday 1969-12-31
      {24855, 2038, 0, 19, 1, 3},    // 2038-01-19
      {24856, 2038, 0, 20, 2, 3},    // the day after the 32-bit second limit
      {47540, 2100, 1, 28, 6, 8},    // 2100 is no leap year
      {47541, 2100, 2, 1, 0, 9},     // so March follows 28 February
      {49711, 2106, 1, 8, 0, 6},     // 2106-02-08
      {15705, 2012, 11, 31, 0, 53},  // 2012-12-31, the week-53 case
      {16071, 2014, 0, 1, 2, 0},     // Wednesday 2014-01-01 in week 0
      {16075, 2014, 0, 5, 6, 0},     // Sunday still week 0
      {16076, 2014, 0, 6, 0, 1},     // Monday starts week 1
  };
  for (const auto& c : cases) {
    ADate d(c.day);
    SCOPED_TRACE(c.day);
    EXPECT_EQ(d.Year(), c.year);
    EXPECT_EQ(d.Month(), c.month);
    EXPECT_EQ(d.Day(), c.dayOfMonth);
    EXPECT_EQ(d.DayOfWeek(), c.weekday);
    EXPECT_EQ(d.WeekOfYear(), c.week);
    EXPECT_EQ(ADate(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month),
                    static_cast<int16_t>(c.dayOfMonth))
                  .DayNumber(),
              c.day);
  }
}

TEST(ADateTest, LeapYears) {
  EXPECT_EQ(ADate::IsLeapYear(2000), 1);
  EXPECT_EQ(ADate::IsLeapYear(2012), 1);
  EXPECT_EQ(ADate::IsLeapYear(1900), 0);
  EXPECT_EQ(ADate::IsLeapYear(2100), 0);
  EXPECT_EQ(ADate::MonthDays[1][1], 29);
  EXPECT_EQ(ADate::MonthDays[0][1], 28);
}

// Day 0 is 25569.0 in the floating form, so 25569.75 truncates to day 0 and 25570.5 to day 1.
TEST(ADateTest, FloatingDatesTruncateTheTimeOfDay) {
  EXPECT_EQ(ADate(25569.75).DayNumber(), 0);
  EXPECT_DOUBLE_EQ(ADate(0).ToDateTime(), 25569.0);
  ADate d;
  d.SetDateTime(25570.5);
  EXPECT_EQ(d.DayNumber(), 1);
}

// Months run 0 to 11 and days from 1, so month 12, month -1 and day 0 throw. So does 29 February
// of 2013, which is not a leap year; 2012 accepts it.
TEST(ADateTest, ImpossibleCalendarDatesRaiseTheConversionError) {
  EXPECT_THROW(ADate(2013, 1, 29), DateConversionError);
  EXPECT_THROW(ADate(2013, 12, 1), DateConversionError);
  EXPECT_THROW(ADate(2013, -1, 1), DateConversionError);
  EXPECT_THROW(ADate(2013, 0, 0), DateConversionError);
  EXPECT_NO_THROW(ADate(2012, 1, 29));
}

// Today reads the day number of the bound environment, not the clock.
TEST(ADateTest, TodayComesFromTheEnvironment) {
  FixedEnvironment env;
  env.today = 12345;
  ScopedEnvironment bound(env);
  EXPECT_EQ(ADate::Today().DayNumber(), 12345);
}

}  // namespace
}  // namespace dalvo
