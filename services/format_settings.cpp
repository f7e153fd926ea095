/*
 * Builds TFormatSettings from a QLocale: FromLocale starts from the struct's defaults, takes the
 * separators, date format, names and currency placement from the locale, and derives the date
 * separator from the short date format it has just read, so that format must be set first.
 */
#include "services/format_settings.h"

namespace Settings {

namespace {

QChar FirstCharOr(const QString& text, QChar fallback) {
  return text.isEmpty() ? fallback : text.front();
}

// Reads where the locale puts its currency sign from a formatted amount.
int CurrencyFormatOf(const QLocale& locale, const QString& symbol) {
  // An empty sign gives 0. Traced: a sample "$1.00" has the sign at 0 and no space after it, so 0;
  // a sample "1,00 €" has the sign at 5 with a space before it, so 3.
  if (symbol.isEmpty()) return 0;
  const QString sample = locale.toCurrencyString(1.0, symbol);
  const qsizetype at = sample.indexOf(symbol);
  if (at < 0) return 0;
  const bool before = at == 0;
  const qsizetype next = before ? symbol.size() : at - 1;
  const bool spaced = next >= 0 && next < sample.size() && sample[next].isSpace();
  if (before) return spaced ? 2 : 0;
  return spaced ? 3 : 1;
}

}  // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
  TFormatSettings settings;
  settings.DecimalSeparator = FirstCharOr(locale.decimalPoint(), u'.');
  settings.ThousandSeparator = FirstCharOr(locale.groupSeparator(), QChar());
  // A group separator equal to the decimal point is turned into the null separator, which means no
  // grouping.
  if (settings.ThousandSeparator == settings.DecimalSeparator) {
    settings.ThousandSeparator = QChar();
  }
  settings.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
  settings.DateSeparator = DateSeparatorOf(settings.ShortDateFormat, u'/');
  settings.SetNames(locale);
  settings.CurrencyString = locale.currencySymbol(QLocale::CurrencySymbol);
  settings.CurrencyFormat = CurrencyFormatOf(locale, settings.CurrencyString);
  return settings;
}

void TFormatSettings::SetNames(const QLocale& locale) {
  ShortMonthNames.clear();
  LongMonthNames.clear();
  ShortDayNames.clear();
  LongDayNames.clear();
  for (int month = 1; month <= 12; ++month) {
    ShortMonthNames.append(locale.monthName(month, QLocale::ShortFormat));
    LongMonthNames.append(locale.monthName(month, QLocale::LongFormat));
  }
  for (int day = 1; day <= 7; ++day) {
    ShortDayNames.append(locale.dayName(day, QLocale::ShortFormat));
    LongDayNames.append(locale.dayName(day, QLocale::LongFormat));
  }
}

QChar DateSeparatorOf(QStringView format, QChar fallback) {
  for (QChar c : format) {
    if (!c.isLetter()) return c;
  }
  return fallback;
}

}  // namespace Settings
