/*
 * Stores a date as a signed day count from 1970-01-01 and converts it to and from proleptic
 * Gregorian year, month and day, and from floating dates counted from 1899-12-30. Year, Month and
 * Day each run the full day-to-civil conversion. The weekday and the week of the year come from
 * the day count alone, with 0 for Monday.
 */
#include "db/entries/adate.h"

#include <cmath>

#include "db/entries/environment.h"

namespace dalvo {

namespace {

struct CivilDate {
  int64_t year;
  unsigned month;  // 1-12
  unsigned day;    // 1-31
};

// Proleptic Gregorian conversions in whole days (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last, so the day of the year needs no leap test.
  // For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the result is 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March, so mp 10 and 11 are January and February, which belong to the
  // next year; that is why m <= 2 is added to the year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

}  // namespace

const uint8_t ADate::MonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

ADate::ADate(int16_t year, int16_t month, int16_t day) {
  // The class library's date encoding accepts years 1 to 9999 only.
  if (year < 1 || year > 9999 || month < 0 || month > 11 || day < 1 ||
      day > DaysInMonth(year, month)) {
    throw DateConversionError("Invalid argument to date encode");
  }
  // month arrives as 0-11, so 1 is added before the conversion.
  day_ = static_cast<int32_t>(
      DaysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day)));
}

ADate ADate::Today() { return ADate(Env().Today()); }

int ADate::IsLeapYear(int16_t year) {
  // For example 1900 gives 0 and 2000 gives 1; the result indexes the rows of MonthDays.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int ADate::DaysInMonth(int16_t year, int16_t month) {
  if (month < 0 || month > 11) return 0;
  return MonthDays[IsLeapYear(year)][month];
}

void ADate::SetDateTime(double floatingDate) {
  double whole = std::trunc(floatingDate);
  // Out-of-range floating dates saturate instead of invoking undefined behaviour.
  if (!(whole > -2147483648.0 + kFloatingEpoch)) whole = -2147483648.0 + kFloatingEpoch;
  if (whole > 2147483647.0) whole = 2147483647.0;
  day_ = static_cast<int32_t>(static_cast<int64_t>(whole) - kFloatingEpoch);
}

int16_t ADate::Year() const { return static_cast<int16_t>(CivilFromDays(day_).year); }

int16_t ADate::Month() const { return static_cast<int16_t>(CivilFromDays(day_).month - 1); }

int16_t ADate::Day() const { return static_cast<int16_t>(CivilFromDays(day_).day); }

int ADate::DayOfWeek() const {
  // Day 0 is a Thursday and gives 3. Day -4 gives -1, which is moved to 6, Sunday.
  int r = static_cast<int>((static_cast<int64_t>(day_) + 3) % 7);
  return r < 0 ? r + 7 : r;
}

int ADate::WeekOfYear() const {
  CivilDate civil = CivilFromDays(day_);
  int64_t firstOfYear = DaysFromCivil(civil.year, 1, 1);
  int n = static_cast<int>(day_ - firstOfYear);
  int w = ADate(static_cast<int32_t>(firstOfYear)).DayOfWeek();
  // w shifts the count by the weekday of 1 January. In 1970 that weekday is 3, so 5 January (n 4)
  // gives (4 + 3) / 7 = week 1.
  return (n + w) / 7;
}

}  // namespace dalvo
