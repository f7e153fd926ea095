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

TNumberProblem ReadNumber(QStringView text, QChar decimal, double& value) {
  QString number;
  for (QChar c : text) {
    if (c >= u'0' && c <= u'9') {
      number += c;
    } else if (c == u'-' && number.isEmpty()) {
      number += c;
    } else if (c == decimal) {
      number += u'.';
    }
  }
  const std::optional<double> read = ReadNumberText(number);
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
    static const Settings::TFormatSettings names =
        Settings::TFormatSettings::FromLocale(QLocale::system());
    date = Settings::ReadDateWithMonthNames(text, names, today);
  } else {
    date = Settings::ReadDateText(text, format, Settings::DateSeparatorOf(format, u'/'), today);
  }
  if (!date) return std::nullopt;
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
    const bool weekday = letter == u'd' && run >= 3;
    if ((letter == u'd' || letter == u'm' || letter == u'y') && !weekday &&
        !order.contains(letter)) {
      order += letter;
    }
    i += run;
  }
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
      parts << (order.startsWith(u'y') ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    }
  }
  return parts.join(separator);
}

QString SwappedDayMonth(const QString& format) {
  if (format.contains(u"MMM", Qt::CaseInsensitive)) return QString();
  QString swapped = format;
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
  if (swappedReadsAll_) swappedReadsAll_ = ReadImportDate(value, swapped_).has_value();
}

QString DateOrderCheck::Warning() const {
  if (unreadable_ == 0) return QString();
  return DateOrderWarning(unreadable_, dates_, format_, swappedReadsAll_ ? swapped_ : QString());
}

}  // namespace ExportUtils
