#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Settings {

// The number and date formats that every number and date shown or typed
// follows. A null thousands separator means no grouping.
struct TFormatSettings {
  QChar DecimalSeparator = u'.';
  QChar ThousandSeparator = u',';
  QChar DateSeparator = u'/';
  QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  QStringList ShortMonthNames;  // 12 names, January first
  QStringList LongMonthNames;
  QStringList ShortDayNames;  // 7 names, Monday first
  QStringList LongDayNames;
  QString CurrencyString;
  // Where the currency sign stands: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  int CurrencyFormat = 0;

  // The formats of a locale: its separators, its short date format written
  // with the letters d, M and y, and its month and day names.
  static TFormatSettings FromLocale(const QLocale& locale);
  // Takes the month and day names of a locale (the forms a date writes),
  // keeping the separators and the date format.
  void SetNames(const QLocale& locale);
  bool operator==(const TFormatSettings&) const = default;
};

// The first character of a date format that is not a letter, or the fallback
// when every character is a letter.
QChar DateSeparatorOf(QStringView format, QChar fallback);

}  // namespace Settings
