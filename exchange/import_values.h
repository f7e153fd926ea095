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

// As ReadImportNumber; for an unreadable or too large value, problem
// receives the warning that says so.
std::optional<double> ImportNumber(QStringView text, QChar decimal, QString& problem);

// Reads a date in a date format whose letters d, m and y (in any case) give
// the order of day, month and year and whose first other character separates
// them; a format with "MMM" reads month names. The result is a whole day
// (days since 1899-12-30). None when the text is no such date.
std::optional<double> ReadImportDate(QStringView text, const QString& format);

// As ReadImportDate; for an unreadable date, problem receives the warning
// that says so.
std::optional<double> ImportDate(QStringView text, const QString& format, QString& problem);

// Today as a whole day since 1899-12-30, from the environment.
double ImportToday();

// The format in which an import first reads dates, from the date format the
// program shows dates in: day, month and year in its order and with its
// separator when that is "/", "." or "-", else "/" ("M/d/yy" gives
// "MM/dd/yy", "dd.MM.yyyy" gives "dd.MM.yy", "yyyy-MM-dd" stays, "d MMM
// yyyy" gives "dd/MM/yy"); "dd/MM/yy" when the shown format lacks one of
// them.
QString ImportDateFormatOf(const QString& shownFormat);

// The format with day and month the other way round ("dd/MM/yy" gives
// "MM/dd/yy"); empty for a format that names its months.
QString SwappedDayMonth(const QString& format);

// Counts the dates of a file as a reader reads them, so the preview can say
// when the chosen format does not fit the file: how many dates could not be
// read, and whether all of them read with day and month swapped.
class DateOrderCheck {
 public:
  explicit DateOrderCheck(const QString& format);
  // One date value of the file, and whether the chosen format read it.
  void Add(QStringView value, bool read);
  // The note on the file (DateOrderWarning), when some date could not be
  // read; empty otherwise.
  QString Warning() const;

 private:
  QString format_;
  QString swapped_;
  int dates_ = 0;
  int unreadable_ = 0;
  bool swappedReadsAll_ = true;
};

}  // namespace ExportUtils
