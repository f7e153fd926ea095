#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>

#include "services/format_settings.h"

namespace Settings {

// Class-library dates are days since 1899-12-30 as a double, the fraction
// being the time of day; day 25569 is 1970-01-01.
constexpr double kFloatingEpoch = 25569.0;
// The class-library dates of 0001-01-01 and 9999-12-31.
constexpr double kFirstFloatingDate = -693593.0;
constexpr double kLastFloatingDate = 2958465.0;

// Walks a date format of the settings: each run of one of the letters d, m
// and y (in any case) is a part, given with its letter in lower case and its
// length; text in single or double quotes and every other character is
// text, "/" standing for the date separator (no text when it is null).
void WalkDateFormat(QStringView format, QChar separator,
                    const std::function<void(QStringView text)>& text,
                    const std::function<void(char16_t letter, qsizetype run)>& part);

// Writes the calendar day of a class-library date. The letters of the format
// count without regard to case: d the day, dd two digits, ddd and dddd the
// short and long day name; m and mm the month number, mmm and mmmm its short
// and long name; y and yy the year in two digits, yyy and yyyy in four. "/"
// stands for the date separator of the settings; text in single or double
// quotes and every other character is copied. A date outside the years 1 to
// 9999, or not a number, gives an empty text.
QString FormatDateText(double date, QStringView format, const TFormatSettings& settings);

// Reads day, month and year numbers separated by `separator` in the order of
// the format's first d, m or y letter, optionally followed by a time
// (h:mm[:ss[.zzz]] [AM|PM]). Without a year the year of `today` is taken; a
// year of one or two digits lies within 50 years of today's year. `today` is a
// day number (days since 1970-01-01).
std::optional<double> ReadDateText(QStringView text, QStringView format, QChar separator,
                                   int32_t today);

// Reads a date that names its month ("19-Nov-2013", "November 19, 2013"): one
// month name of the settings or of English, short or long, the day and the
// year as numbers in either order (a number above 31 or of more than two digits
// is the year); day names are ignored.
std::optional<double> ReadDateWithMonthNames(QStringView text, const TFormatSettings& names,
                                             int32_t today);

}  // namespace Settings
