#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "exchange/import_record.h"

namespace ExportUtils {

// Reads an amount of a file whose decimal point is `decimal`: digits stay, a
// "-" only before the first digit, the decimal character becomes the point,
// every other character (blanks, thousands separators, currency signs) is
// dropped; the result must be a plain number (at most one point, a digit)
// no larger than kMaxImportAmount. None otherwise.
std::optional<double> ReadImportNumber(QStringView text, QChar decimal);

// As ReadImportNumber, but an unreadable or too large value gives 0 and a
// warning on the line.
double ImportNumber(QStringView text, QChar decimal, int line, ImportWarnings& warnings);

// Reads a date in a date format whose letters d, m and y (in any case) give
// the order of day, month and year and whose first other character separates
// them; a format with "MMM" reads month names. The result is a whole day
// (days since 1899-12-30). None when the text is no such date.
std::optional<double> ReadImportDate(QStringView text, const QString& format);

// As ReadImportDate, but an unreadable date gives today and a warning.
double ImportDate(QStringView text, const QString& format, int line, ImportWarnings& warnings);

// Today as a whole day since 1899-12-30, from the environment.
double ImportToday();

}  // namespace ExportUtils
