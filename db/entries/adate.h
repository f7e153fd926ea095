#pragma once

#include <cstdint>
#include <stdexcept>

namespace dalvo {

// The one error the engine raises: a calendar date that does not exist.
class DateConversionError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A calendar day held as the number of days since 1970-01-01 (day 0, a
// Thursday). No time of day, no time zone. 0 in a date field means unset.
class ADate {
 public:
  // Floating date of 1970-01-01 (days since 1899-12-30).
  static constexpr int32_t kFloatingEpoch = 25569;
  // Month lengths, indexed by the leap-year test and then the month 0-11.
  static const uint8_t MonthDays[2][12];

  constexpr ADate() = default;
  constexpr explicit ADate(int32_t dayNumber) : day_(dayNumber) {}
  // From a floating date: truncated toward zero, the time of day dropped.
  explicit ADate(double floatingDate) { SetDateTime(floatingDate); }
  // From year, month 0-11 and day of month; throws DateConversionError when
  // no such calendar date exists.
  ADate(int16_t year, int16_t month, int16_t day);

  static ADate Today();
  static int IsLeapYear(int16_t year);
  // Days in a month 0-11 of a year.
  static int DaysInMonth(int16_t year, int16_t month);

  void SetDateTime(double floatingDate);
  double ToDateTime() const { return static_cast<double>(day_) + kFloatingEpoch; }

  constexpr int32_t DayNumber() const { return day_; }
  int16_t Year() const;
  int16_t Month() const;
  int16_t Day() const;
  // 0 Monday to 6 Sunday.
  int DayOfWeek() const;
  // Weeks begin on Monday; the week holding 1 January is week 0.
  int WeekOfYear() const;

  constexpr bool operator==(const ADate&) const = default;
  constexpr auto operator<=>(const ADate&) const = default;

 private:
  int32_t day_ = 0;
};

}  // namespace dalvo
