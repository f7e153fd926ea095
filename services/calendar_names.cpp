/*
 * Gives month and weekday names, and captions for days and quarters, in the interface language.
 * Each name goes through OrLocale: the language file's text by its number, or, where that text
 * still equals the English default, the name InterfaceLocale gives for the same month or day.
 * Names that stand alone, in captions and lists, use QLocale's standalone forms. MonthNameInDates
 * uses the form a month takes inside a date, and DayOfMonthCaption builds on it. The caption
 * functions fill templates from the language file with QString::arg.
 */
#include "services/calendar_names.h"

#include <QLocale>

#include "services/process_services.h"

namespace {

// The language file's text; while it answers with the English default, the
// interface locale's own name, its first letter raised as a caption starts.
QString OrLocale(const QString& localized, const QString& english, const QString& localeName) {
  // A translation that happens to equal the English word is also replaced by the locale name, and
  // with an empty locale name the English text stays. Example: text "January" with locale name
  // "janvier" gives "Janvier".
  if (localized != english || localeName.isEmpty()) return localized;
  return localeName.front().toUpper() + localeName.mid(1);
}

// QLocale counts months from 1, so month 0 asks for month 1. The standalone form is the one a
// month takes on its own, not inside a date.
QString MonthNameAsCaption(int month) {
  return InterfaceLocale().standaloneMonthName(month + 1, QLocale::LongFormat);
}

// QLocale numbers weekdays from 1 (Monday) to 7 (Sunday), so adding one to weekday 0 asks for
// Monday.
QString LongDayNameOfLocale(int weekday) {
  return InterfaceLocale().standaloneDayName(weekday + 1, QLocale::LongFormat);
}

QString ShortDayNameOfLocale(int weekday) {
  return InterfaceLocale().standaloneDayName(weekday + 1, QLocale::ShortFormat);
}

}  // namespace

// Text numbers are 100 plus the month. The locale name is computed even when the language file has
// its own text. A month outside 0 to 11 gives an empty string.
QString LocalizedMonthName(int month) {
  switch (month) {
    case 0:
      return OrLocale(GetLocalizedText(100, QStringLiteral("January")), QStringLiteral("January"),
                      MonthNameAsCaption(month));
    case 1:
      return OrLocale(GetLocalizedText(101, QStringLiteral("February")), QStringLiteral("February"),
                      MonthNameAsCaption(month));
    case 2:
      return OrLocale(GetLocalizedText(102, QStringLiteral("March")), QStringLiteral("March"),
                      MonthNameAsCaption(month));
    case 3:
      return OrLocale(GetLocalizedText(103, QStringLiteral("April")), QStringLiteral("April"),
                      MonthNameAsCaption(month));
    case 4:
      return OrLocale(GetLocalizedText(104, QStringLiteral("May")), QStringLiteral("May"),
                      MonthNameAsCaption(month));
    case 5:
      return OrLocale(GetLocalizedText(105, QStringLiteral("June")), QStringLiteral("June"),
                      MonthNameAsCaption(month));
    case 6:
      return OrLocale(GetLocalizedText(106, QStringLiteral("July")), QStringLiteral("July"),
                      MonthNameAsCaption(month));
    case 7:
      return OrLocale(GetLocalizedText(107, QStringLiteral("August")), QStringLiteral("August"),
                      MonthNameAsCaption(month));
    case 8:
      return OrLocale(GetLocalizedText(108, QStringLiteral("September")),
                      QStringLiteral("September"), MonthNameAsCaption(month));
    case 9:
      return OrLocale(GetLocalizedText(109, QStringLiteral("October")), QStringLiteral("October"),
                      MonthNameAsCaption(month));
    case 10:
      return OrLocale(GetLocalizedText(110, QStringLiteral("November")), QStringLiteral("November"),
                      MonthNameAsCaption(month));
    case 11:
      return OrLocale(GetLocalizedText(111, QStringLiteral("December")), QStringLiteral("December"),
                      MonthNameAsCaption(month));
    default:
      return QString();
  }
}

QStringList LocalizedMonthNames() {
  QStringList names;
  for (int month = 0; month < 12; ++month) names.append(LocalizedMonthName(month));
  return names;
}

// Long names use text numbers 200 plus the weekday. A weekday outside 0 to 6 gives an empty
// string.
QString LocalizedDayName(int weekday) {
  switch (weekday) {
    case 0:
      return OrLocale(GetLocalizedText(200, QStringLiteral("Monday")), QStringLiteral("Monday"),
                      LongDayNameOfLocale(weekday));
    case 1:
      return OrLocale(GetLocalizedText(201, QStringLiteral("Tuesday")), QStringLiteral("Tuesday"),
                      LongDayNameOfLocale(weekday));
    case 2:
      return OrLocale(GetLocalizedText(202, QStringLiteral("Wednesday")),
                      QStringLiteral("Wednesday"), LongDayNameOfLocale(weekday));
    case 3:
      return OrLocale(GetLocalizedText(203, QStringLiteral("Thursday")), QStringLiteral("Thursday"),
                      LongDayNameOfLocale(weekday));
    case 4:
      return OrLocale(GetLocalizedText(204, QStringLiteral("Friday")), QStringLiteral("Friday"),
                      LongDayNameOfLocale(weekday));
    case 5:
      return OrLocale(GetLocalizedText(205, QStringLiteral("Saturday")), QStringLiteral("Saturday"),
                      LongDayNameOfLocale(weekday));
    case 6:
      return OrLocale(GetLocalizedText(206, QStringLiteral("Sunday")), QStringLiteral("Sunday"),
                      LongDayNameOfLocale(weekday));
    default:
      return QString();
  }
}

// Short names use text numbers 207 plus the weekday, with QLocale's short standalone form as the
// fallback.
QString LocalizedShortDayName(int weekday) {
  switch (weekday) {
    case 0:
      return OrLocale(GetLocalizedText(207, QStringLiteral("Mon")), QStringLiteral("Mon"),
                      ShortDayNameOfLocale(weekday));
    case 1:
      return OrLocale(GetLocalizedText(208, QStringLiteral("Tue")), QStringLiteral("Tue"),
                      ShortDayNameOfLocale(weekday));
    case 2:
      return OrLocale(GetLocalizedText(209, QStringLiteral("Wed")), QStringLiteral("Wed"),
                      ShortDayNameOfLocale(weekday));
    case 3:
      return OrLocale(GetLocalizedText(210, QStringLiteral("Thu")), QStringLiteral("Thu"),
                      ShortDayNameOfLocale(weekday));
    case 4:
      return OrLocale(GetLocalizedText(211, QStringLiteral("Fri")), QStringLiteral("Fri"),
                      ShortDayNameOfLocale(weekday));
    case 5:
      return OrLocale(GetLocalizedText(212, QStringLiteral("Sat")), QStringLiteral("Sat"),
                      ShortDayNameOfLocale(weekday));
    case 6:
      return OrLocale(GetLocalizedText(213, QStringLiteral("Sun")), QStringLiteral("Sun"),
                      ShortDayNameOfLocale(weekday));
    default:
      return QString();
  }
}

QStringList LocalizedDayNames() {
  QStringList names;
  for (int weekday = 0; weekday < 7; ++weekday) names.append(LocalizedDayName(weekday));
  return names;
}

// This takes no language file text. QLocale's monthName gives the form a month takes inside a
// date, which in some languages differs from the standalone one.
QString MonthNameInDates(int month) {
  return month >= 0 && month < 12 ? InterfaceLocale().monthName(month + 1, QLocale::LongFormat)
                                  : QString();
}

// One arg call fills both arguments, so a month name containing "%2" is not substituted again.
// Example: month 11, day 1 with the English template gives "December, 1".
QString DayOfMonthCaption(int month, int day) {
  return GetLocalizedText(114, QStringLiteral("%1, %2"))
      .arg(MonthNameInDates(month), QString::number(day));
}

// QStringList::value gives an empty month for an index outside the list rather than reading past
// it. Example: month 0, day 3, year 2025 with English names gives "January 3, 2025".
QString DayCaption(int month, int day, int year, const QStringList& monthNamesInDates) {
  return GetLocalizedText(115, QStringLiteral("%1 %2, %3"))
      .arg(monthNamesInDates.value(month), QString::number(day), QString::number(year));
}

// The quarter is not checked against 1 to 4. Example: quarter 2, year 2025 gives "Q2 2025".
QString QuarterCaption(int quarter, int year) {
  return GetLocalizedText(116, QStringLiteral("Q%1 %2"))
      .arg(QString::number(quarter), QString::number(year));
}
