#pragma once

#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

#include "exchange/import_record.h"

namespace ExportUtils {

// Reads an amount of a file whose decimal point is `decimal`. The number
// runs from its first digit to its last; around it, a "-" before it makes it
// negative, a decimal point straight before it is its point (".50"; the
// other of "." and "," there makes the text unreadable), and anything else
// (blanks, a currency, a sign after it) is dropped. Inside it stand digits,
// the decimal point at most once, and in the whole part one and the same
// other character between groups of digits: a first group of one to three
// digits, then groups of exactly three ("1 234 567,89" with ",", "1,234.56"
// with "."). Nothing stands between digits of the fraction. The result is
// no larger than kMaxImportAmount. None otherwise: "1 500,00" does not read
// with ".", nor "12.50" with ",".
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

// Counts how the numbers of a file read with the decimal separator chosen
// and with the other of "." and ",", so that a dialog can propose the one
// that reads them all before anything is read wrong.
class DecimalSeparatorCheck {
 public:
  explicit DecimalSeparatorCheck(QChar chosen = u'.');
  // One number value of the file, as the reader finds it.
  void Add(QStringView value);

  QChar Chosen() const { return chosen_; }
  int Numbers() const { return numbers_; }
  // The numbers that do not read with the chosen separator, and the first
  // of them.
  int Unreadable() const { return unreadable_; }
  const QString& FirstUnreadable() const { return firstUnreadable_; }
  // The other separator, when some number does not read with the chosen one
  // but every one reads with it; none otherwise.
  std::optional<QChar> Better() const;
  // When there is a better one: the question whether to use it
  // (OtherDecimalSeparatorQuestion); empty otherwise.
  QString Question() const;

 private:
  QChar chosen_;
  QChar other_;
  int numbers_ = 0;
  int unreadable_ = 0;
  bool otherReadsAll_ = true;
  QString firstUnreadable_;
};

}  // namespace ExportUtils
