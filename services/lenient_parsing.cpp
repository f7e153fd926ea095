/*
 * Lenient number and date readers and date writers built on the program's format settings. The
 * amount readers share IsDecimalPoint and rewrite the text into the ASCII form that ReadNumberText
 * accepts; when that fails they return a fallback value. Dates are read against the engine's
 * current day. Dates with names are written with LocaleFormats: a per-thread copy of the system
 * locale's formats that carries the interface language's month and day names. The overloads
 * without a settings argument use GetSettings.
 */
#include "services/lenient_parsing.h"

#include <QLocale>
#include <cmath>
#include <utility>

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "services/calendar_names.h"
#include "services/date_text.h"
#include "services/number_text.h"
#include "services/process_services.h"
#include "services/settings_storage.h"

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Rules shared by the amount readers: the stored decimal separator, and ","
// or "." unless it is the thousands separator.
bool IsDecimalPoint(QChar c, const Settings::TFormatSettings& settings) {
  if (c == settings.DecimalSeparator) return true;
  if (c == u',' && settings.ThousandSeparator != u',') return true;
  return c == u'.' && settings.ThousandSeparator != u'.';
}

const Settings::TFormatSettings& StoredFormats() { return GetSettings().FormatSettings; }

// The environment counts days from 1970-01-01; adding kFloatingEpoch gives the numbering that the
// date readers here return.
double Today() { return dalvo::Env().Today() + Settings::kFloatingEpoch; }

// The formats of the user's locale, with the month and day names of the
// interface language. Kept while the interface language stays: an export
// formats a date for every transaction it writes.
const Settings::TFormatSettings& LocaleFormats() {
  thread_local Settings::TFormatSettings formats;
  thread_local QString madeFor;  // a locale's name is never empty
  const QLocale language = InterfaceLocale();
  // The copy is rebuilt only when the interface language's name changes, so a change of the system
  // locale shows only with a new language. Each thread keeps its own copy, so no lock is needed.
  if (madeFor != language.name()) {
    formats = Settings::TFormatSettings::FromLocale(QLocale::system());
    formats.SetNames(language);
    madeFor = language.name();
  }
  return formats;
}

}  // namespace

double ParseAmount(const QString& text, double defaultValue) {
  return ParseAmount(text, defaultValue, StoredFormats());
}

double ParseAmount(const QString& text, double defaultValue,
                   const Settings::TFormatSettings& settings) {
  if (text.isEmpty()) return 0.0;
  QString number;
  // Take decimal "," and thousands ".": "1.234,5" drops the "." and turns "," into "." for 1234.5.
  // With no thousands separator both marks become points, and "1.234.5" gives the default. A "-"
  // is kept as an other character, so "-12" reads as -12.
  for (QChar c : text) {
    if (IsDigit(c)) {
      number += c;
    } else if (IsDecimalPoint(c, settings)) {
      number += u'.';
    } else if (c == u' ' ||
               (!settings.ThousandSeparator.isNull() && c == settings.ThousandSeparator)) {
      continue;
    } else {
      number += c;
    }
  }
  return ReadNumberText(number).value_or(defaultValue);
}

double ParseFirstNumber(const QString& text) { return ParseFirstNumber(text, StoredFormats()); }

double ParseFirstNumber(const QString& text, const Settings::TFormatSettings& settings) {
  QString number;
  for (QChar c : text) {
    if (IsDigit(c)) {
      number += c;
    } else if (IsDecimalPoint(c, settings)) {
      number += u'.';
    } else if (!number.isEmpty()) {
      break;
    }
  }
  return ReadNumberText(number).value_or(0.0);
}

double ParseNumberWithDecimal(const QString& text, QChar decimal) {
  QString number;
  for (QChar c : text) {
    if (IsDigit(c)) {
      number += c;
    } else if (c == u'-' && number.isEmpty()) {
      number += c;
    } else if (c == decimal) {
      number += u'.';
    }
  }
  return ReadNumberText(number).value_or(0.0);
}

double ParseDateWithFormat(const QString& text, const QString& format) {
  return ParseDateWithFormat(text, format, StoredFormats());
}

double ParseDateWithFormat(const QString& text, const QString& format,
                           const Settings::TFormatSettings& settings) {
  const int32_t today = dalvo::Env().Today();
  // Each of the three steps runs only when the one before fails. Names are matched against
  // LocaleFormats, not against the passed settings.
  if (format.contains(u"MMM", Qt::CaseInsensitive)) {
    const Settings::TFormatSettings& names = LocaleFormats();
    if (auto date = Settings::ReadDateWithMonthNames(text, names, today)) return *date;
    if (auto date =
            Settings::ReadDateText(text, settings.ShortDateFormat, settings.DateSeparator, today)) {
      return *date;
    }
    std::optional<double> value = ReadNumberText(text.trimmed());
    // The + 1 lets any time within the last allowed day count as a date.
    if (value && *value >= Settings::kFirstFloatingDate &&
        *value < Settings::kLastFloatingDate + 1) {
      return *value;
    }
    return Today();
  }
  const QChar separator = Settings::DateSeparatorOf(format, settings.DateSeparator);
  return Settings::ReadDateText(text, format, separator, today).value_or(Today());
}

QString FormatDateWithFormat(double date, const QString& format) {
  return FormatDateWithFormat(date, format, LocaleFormats());
}

QString FormatDateWithFormat(double date, const QString& format,
                             const Settings::TFormatSettings& localeSettings) {
  Settings::TFormatSettings settings = localeSettings;
  settings.ShortDateFormat = format;
  settings.DateSeparator = Settings::DateSeparatorOf(format, localeSettings.DateSeparator);
  return Settings::FormatDateText(date, format, settings);
}

QString FormatPeriodText(double first, double last, const QStringList& monthNames) {
  return FormatPeriodText(first, last, monthNames, StoredFormats());
}

QString FormatPeriodText(double first, double last, const QStringList& monthNames,
                         const Settings::TFormatSettings& settings) {
  if (first > last) std::swap(first, last);
  auto asRange = [&] {
    return Settings::FormatDateText(first, settings.ShortDateFormat, settings) +
           QStringLiteral(" - ") +
           Settings::FormatDateText(last, settings.ShortDateFormat, settings);
  };
  auto inRange = [](double d) {
    return d >= Settings::kFirstFloatingDate && d < Settings::kLastFloatingDate + 1;
  };
  if (!inRange(first) || !inRange(last)) return asRange();

  const dalvo::ADate from(first), to(last);
  // ADate counts months from 0, so m1 and m2 are calendar months; DaysInMonth and DayCaption get
  // them back 0-based.
  const int y1 = from.Year(), m1 = from.Month() + 1, d1 = from.Day();
  const int y2 = to.Year(), m2 = to.Month() + 1, d2 = to.Day();
  const bool endsMonth =
      d2 == dalvo::ADate::DaysInMonth(static_cast<int16_t>(y2), static_cast<int16_t>(m2 - 1));
  auto monthName = [&](int month) {
    return month - 1 < monthNames.size() ? monthNames[month - 1] : QString();
  };

  if (from == to) return DayCaption(m1 - 1, d1, y1, settings.LongMonthNames);
  if (y1 == y2 && m1 == m2 && d1 == 1 && endsMonth) {
    return monthName(m1) + u' ' + QString::number(y1);
  }
  // A quarter starts in January, April, July or October. Example: 1 Apr 2013 to 30 Jun 2013 gives
  // m1 = 4, (4 - 1) % 3 = 0, m2 = 6 = 4 + 2, and day 30 ends June, so the caption is quarter (4 -
  // 1) / 3 + 1 = 2.
  if (y1 == y2 && (m1 - 1) % 3 == 0 && m2 == m1 + 2 && d1 == 1 && endsMonth) {
    return QuarterCaption((m1 - 1) / 3 + 1, y1);
  }
  if (y1 == y2 && m1 == 1 && d1 == 1 && m2 == 12 && d2 == 31) return QString::number(y1);
  return asRange();
}

QVariant IntMinusVariant(int number, const QVariant& value) {
  // Every listed integer type is subtracted as qlonglong, so 10 minus QVariant(3) gives the
  // qlonglong 7.
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return QVariant(static_cast<qlonglong>(number) - value.toLongLong());
    default:
      break;
  }
  std::optional<double> other;
  // ULongLong goes through double along with the floating types. A string counts only when,
  // trimmed, it is a strict ASCII number, so 10 minus " 2.5 " gives 7.5. Any other type, bool
  // included, gives an invalid variant.
  if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float ||
      value.typeId() == QMetaType::ULongLong) {
    other = value.toDouble();
  } else if (value.typeId() == QMetaType::QString) {
    other = ReadNumberText(value.toString().trimmed());
  }
  if (!other) return QVariant();
  return QVariant(number - *other);
}
