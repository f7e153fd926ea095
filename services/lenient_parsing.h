#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "services/format_settings.h"

// Lenient readers of numbers and dates typed by the user or found in imported
// files, and writers of dates and periods. The forms without a settings
// argument use the formats of the process-wide settings storage. None of them
// reports an error: readers fall back to a default, 0 or today.

// An amount typed by the user: digits are kept; the decimal separator of the
// settings, and "," or "." unless it is the thousands separator, become the
// decimal point; blanks and the thousands separator are dropped; any other
// character is kept, so that "$12" is unreadable. An empty text gives 0, an
// unreadable one the default.
double ParseAmount(const QString& text, double defaultValue);
double ParseAmount(const QString& text, double defaultValue,
                   const Settings::TFormatSettings& settings);

// The first number in a longer text: characters before its first digit or
// decimal point are skipped, and the first character that cannot belong to it
// ends it (so no minus sign and no thousands separator is taken). 0 when there
// is none.
double ParseFirstNumber(const QString& text);
double ParseFirstNumber(const QString& text, const Settings::TFormatSettings& settings);

// A number whose decimal point is `decimal`: digits are kept, "-" only before
// the first digit, every other character is dropped. 0 when unreadable.
double ParseNumberWithDecimal(const QString& text, QChar decimal);

// A date written in a short date format. A format with month names ("MMM")
// reads month names, then the settings' own short date format, then a plain
// class-library date number; any other format reads its numbers in its own
// order with its first non-letter as separator. Today when unreadable.
double ParseDateWithFormat(const QString& text, const QString& format);
double ParseDateWithFormat(const QString& text, const QString& format,
                           const Settings::TFormatSettings& settings);

// A date written in a format, with the month and day names of the user's
// locale.
QString FormatDateWithFormat(double date, const QString& format);
QString FormatDateWithFormat(double date, const QString& format,
                             const Settings::TFormatSettings& localeSettings);

// The name of a period: "March 5, 2013" for one day, "February 2013" for a
// whole month, "Q2 2013" for a whole quarter, "2013" for a whole year, else
// both days in the short date format joined by " - ". The days may come in
// either order; monthNames holds the 12 names, January first, of a month
// standing alone; one day takes the settings' long month names (the forms a
// date writes) and, like a quarter, the order of words of the interface
// language.
QString FormatPeriodText(double first, double last, const QStringList& monthNames);
QString FormatPeriodText(double first, double last, const QStringList& monthNames,
                         const Settings::TFormatSettings& settings);

// The whole number minus the numeric value of the variant: an integer when
// the variant holds an integer, else a double; an invalid variant when the
// variant holds no number.
QVariant IntMinusVariant(int number, const QVariant& value);
