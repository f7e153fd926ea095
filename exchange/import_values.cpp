/*
 * Parses the numbers and dates of imported text, and judges whether the user's chosen decimal
 * separator or date format fits a file. NumberCore reduces a text to plain ASCII digits, sign and
 * point, and ReadNumber bounds the value. ReadImportNumber and ImportNumber expose that value, the
 * latter with a problem text for the user. DateOrderCheck and DecimalSeparatorCheck are fed each
 * value of a column in turn, and afterwards suggest the swapped day-month format or the other
 * separator only when it would read every value.
 */
#include "exchange/import_values.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "exchange/import_messages.h"
#include "services/date_text.h"
#include "services/format_settings.h"
#include "services/number_text.h"

namespace ExportUtils {

namespace {

enum class TNumberProblem { kNone, kUnreadable, kTooLarge };

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number between the first and the last digit of the text, as plain
// ASCII for ReadNumberText; empty when it breaks the grouping rules.
QString NumberCore(QStringView text, QChar decimal) {
  qsizetype first = 0;
  while (first < text.size() && !IsDigit(text[first])) ++first;
  if (first == text.size()) return QString();
  qsizetype last = text.size() - 1;
  while (!IsDigit(text[last])) --last;

  QString number;
  // A minus anywhere before the first digit counts, so "-5", "- 5" and "$-5" all give "-5"; text
  // after the last digit is ignored.
  if (text.first(first).contains(u'-')) number += u'-';
  // A point straight before the first digit (".50", "-,5") is the decimal
  // one, never a separator of groups.
  const bool leadingPoint = first > 0 && text[first - 1] == decimal;
  // A separator before the first digit that is not the decimal one, as in ",5" with '.' chosen,
  // rejects the text.
  if (first > 0 && !leadingPoint && (text[first - 1] == u'.' || text[first - 1] == u',')) {
    return QString();
  }
  if (leadingPoint) number += u'.';
  bool fraction = leadingPoint;
  QChar groupSeparator;
  bool grouped = false;
  qsizetype group = 0;  // digits of the whole part's current group
  for (qsizetype i = first; i <= last; ++i) {
    const QChar c = text[i];
    if (IsDigit(c)) {
      number += c;
      ++group;
      continue;
    }
    // Between two digits: the decimal separator once, and in the whole part
    // one and the same separator between groups of three digits after a
    // first group of one to three.
    if (!IsDigit(text[i - 1]) || fraction) return QString();
    if (c == decimal) {
      // With '.' as decimal, "1,234.56" becomes "1234.56", while "1,23.4" fails because the group
      // before the point has only two digits.
      if (grouped && group != 3) return QString();
      fraction = true;
      number += u'.';
    } else if (grouped) {
      if (c != groupSeparator || group != 3) return QString();
    } else {
      // The first separator starts grouping only after at most three digits, so "1234,567" with
      // '.' as decimal fails.
      if (group > 3) return QString();
      grouped = true;
      groupSeparator = c;
    }
    group = 0;
  }
  // A grouped whole number must end on a full group: with '.' as decimal, "12,34" fails, while
  // "12,345" gives "12345".
  if (grouped && !fraction && group != 3) return QString();
  return number;
}

TNumberProblem ReadNumber(QStringView text, QChar decimal, double& value) {
  const std::optional<double> read = ReadNumberText(NumberCore(text, decimal));
  if (!read) return TNumberProblem::kUnreadable;
  if (std::fabs(*read) > kMaxImportAmount) return TNumberProblem::kTooLarge;
  value = *read;
  return TNumberProblem::kNone;
}

}  // namespace

std::optional<double> ReadImportNumber(QStringView text, QChar decimal) {
  double value = 0.0;
  if (ReadNumber(text, decimal, value) != TNumberProblem::kNone) return std::nullopt;
  return value;
}

std::optional<double> ImportNumber(QStringView text, QChar decimal, QString& problem) {
  double value = 0.0;
  switch (ReadNumber(text, decimal, value)) {
    case TNumberProblem::kNone:
      return value;
    case TNumberProblem::kUnreadable:
      problem = BadNumberWarning(text.toString());
      return std::nullopt;
    case TNumberProblem::kTooLarge:
      problem = LargeNumberWarning(text.toString());
      return std::nullopt;
  }
  return std::nullopt;
}

double ImportToday() { return dalvo::Env().Today() + dalvo::ADate::kFloatingEpoch; }

std::optional<double> ReadImportDate(QStringView text, const QString& format) {
  const int32_t today = dalvo::Env().Today();
  std::optional<double> date;
  if (format.contains(u"MMM", Qt::CaseInsensitive)) {
    // Built once from the system locale on first use, and kept for the life of the program.
    static const Settings::TFormatSettings names =
        Settings::TFormatSettings::FromLocale(QLocale::system());
    date = Settings::ReadDateWithMonthNames(text, names, today);
  } else {
    date = Settings::ReadDateText(text, format, Settings::DateSeparatorOf(format, u'/'), today);
  }
  if (!date) return std::nullopt;
  // The fraction of the day is dropped, so the date is a whole day number.
  return std::floor(*date);
}

std::optional<double> ImportDate(QStringView text, const QString& format, QString& problem) {
  std::optional<double> date = ReadImportDate(text, format);
  if (!date) problem = BadDateWarning(text.toString());
  return date;
}

QString ImportDateFormatOf(const QString& shownFormat) {
  // The order of the first runs of d, m and y; a run of three or more d
  // names the weekday, not the day.
  QString order;
  for (qsizetype i = 0; i < shownFormat.size();) {
    const QChar letter = shownFormat[i].toLower();
    qsizetype run = 1;
    while (i + run < shownFormat.size() && shownFormat[i + run].toLower() == letter) ++run;
    // Runs are compared without case. In "dddd dd.MM.yyyy", the leading dddd is skipped as a
    // weekday, and the order comes out as dmy.
    const bool weekday = letter == u'd' && run >= 3;
    if ((letter == u'd' || letter == u'm' || letter == u'y') && !weekday &&
        !order.contains(letter)) {
      order += letter;
    }
    i += run;
  }
  // Fewer than three distinct letters, as in "MMMM yyyy", fall back to dd/MM/yy.
  if (order.size() != 3) return QStringLiteral("dd/MM/yy");
  // Files write dates in numbers, with one of these between them.
  QString separator = Settings::DateSeparatorOf(shownFormat, u'/');
  if (separator != u"/" && separator != u"." && separator != u"-") separator = u'/';
  QStringList parts;
  for (QChar letter : order) {
    if (letter == u'd') {
      parts << QStringLiteral("dd");
    } else if (letter == u'm') {
      parts << QStringLiteral("MM");
    } else {
      // A four-digit year is used only when the year comes first, so order ymd gives yyyy, MM and
      // dd.
      parts << (order.startsWith(u'y') ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    }
  }
  return parts.join(separator);
}

QString SwappedDayMonth(const QString& format) {
  if (format.contains(u"MMM", Qt::CaseInsensitive)) return QString();
  QString swapped = format;
  // Day letters become M and month letters become d, so "dd/MM/yy" turns into "MM/dd/yy"; year
  // letters are untouched.
  for (QChar& c : swapped) {
    if (c == u'd') {
      c = u'M';
    } else if (c == u'D') {
      c = u'M';
    } else if (c == u'm' || c == u'M') {
      c = u'd';
    }
  }
  return swapped;
}

DateOrderCheck::DateOrderCheck(const QString& format)
    : format_(format), swapped_(SwappedDayMonth(format)) {
  swappedReadsAll_ = !swapped_.isEmpty();
}

void DateOrderCheck::Add(QStringView value, bool read) {
  ++dates_;
  if (!read) ++unreadable_;
  // Once one value fails in the swapped format, this stays false, and later values are no longer
  // tried.
  if (swappedReadsAll_) swappedReadsAll_ = ReadImportDate(value, swapped_).has_value();
}

QString DateOrderCheck::Warning() const {
  if (unreadable_ == 0) return QString();
  return DateOrderWarning(unreadable_, dates_, format_, swappedReadsAll_ ? swapped_ : QString());
}

DecimalSeparatorCheck::DecimalSeparatorCheck(QChar chosen)
    : chosen_(chosen), other_(chosen == u',' ? u'.' : u',') {}

void DecimalSeparatorCheck::Add(QStringView value) {
  ++numbers_;
  if (!ReadImportNumber(value, chosen_)) {
    // Only the first unreadable value is kept, cut to 80 characters, for the question.
    if (unreadable_++ == 0) firstUnreadable_ = value.left(80).toString();
  }
  if (otherReadsAll_) otherReadsAll_ = ReadImportNumber(value, other_).has_value();
}

std::optional<QChar> DecimalSeparatorCheck::Better() const {
  if (unreadable_ == 0 || !otherReadsAll_) return std::nullopt;
  return other_;
}

QString DecimalSeparatorCheck::Question() const {
  const std::optional<QChar> better = Better();
  if (!better) return QString();
  return OtherDecimalSeparatorQuestion(unreadable_, numbers_, chosen_, firstUnreadable_, *better);
}

}  // namespace ExportUtils
