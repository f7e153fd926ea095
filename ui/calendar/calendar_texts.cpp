#include "ui/calendar/calendar_texts.h"

#include <QLocale>

#include "services/process_services.h"

namespace Calendar {

namespace {

// The translation when the language file has one; the locale's own name
// when it answers with the English default.
QString OrLocale(const QString& localized, const QString& english, const QString& localeName) {
  return localized == english && !localeName.isEmpty() ? localeName : localized;
}

}  // namespace

QString MonthName(int month) {
  const QString name = QLocale::system().monthName(month + 1, QLocale::LongFormat);
  switch (month) {
    case 0:
      return OrLocale(GetLocalizedText(100, QStringLiteral("January")), QStringLiteral("January"),
                      name);
    case 1:
      return OrLocale(GetLocalizedText(101, QStringLiteral("February")), QStringLiteral("February"),
                      name);
    case 2:
      return OrLocale(GetLocalizedText(102, QStringLiteral("March")), QStringLiteral("March"),
                      name);
    case 3:
      return OrLocale(GetLocalizedText(103, QStringLiteral("April")), QStringLiteral("April"),
                      name);
    case 4:
      return OrLocale(GetLocalizedText(104, QStringLiteral("May")), QStringLiteral("May"), name);
    case 5:
      return OrLocale(GetLocalizedText(105, QStringLiteral("June")), QStringLiteral("June"), name);
    case 6:
      return OrLocale(GetLocalizedText(106, QStringLiteral("July")), QStringLiteral("July"), name);
    case 7:
      return OrLocale(GetLocalizedText(107, QStringLiteral("August")), QStringLiteral("August"),
                      name);
    case 8:
      return OrLocale(GetLocalizedText(108, QStringLiteral("September")),
                      QStringLiteral("September"), name);
    case 9:
      return OrLocale(GetLocalizedText(109, QStringLiteral("October")), QStringLiteral("October"),
                      name);
    case 10:
      return OrLocale(GetLocalizedText(110, QStringLiteral("November")), QStringLiteral("November"),
                      name);
    case 11:
      return OrLocale(GetLocalizedText(111, QStringLiteral("December")), QStringLiteral("December"),
                      name);
    default:
      return QString();
  }
}

QString LongDayName(int weekday) {
  const QString name = QLocale::system().dayName(weekday + 1, QLocale::LongFormat);
  switch (weekday) {
    case 0:
      return OrLocale(GetLocalizedText(200, QStringLiteral("Monday")), QStringLiteral("Monday"),
                      name);
    case 1:
      return OrLocale(GetLocalizedText(201, QStringLiteral("Tuesday")), QStringLiteral("Tuesday"),
                      name);
    case 2:
      return OrLocale(GetLocalizedText(202, QStringLiteral("Wednesday")),
                      QStringLiteral("Wednesday"), name);
    case 3:
      return OrLocale(GetLocalizedText(203, QStringLiteral("Thursday")), QStringLiteral("Thursday"),
                      name);
    case 4:
      return OrLocale(GetLocalizedText(204, QStringLiteral("Friday")), QStringLiteral("Friday"),
                      name);
    case 5:
      return OrLocale(GetLocalizedText(205, QStringLiteral("Saturday")), QStringLiteral("Saturday"),
                      name);
    case 6:
      return OrLocale(GetLocalizedText(206, QStringLiteral("Sunday")), QStringLiteral("Sunday"),
                      name);
    default:
      return QString();
  }
}

QString ShortDayName(int weekday) {
  const QString name = QLocale::system().dayName(weekday + 1, QLocale::ShortFormat);
  switch (weekday) {
    case 0:
      return OrLocale(GetLocalizedText(207, QStringLiteral("Mon")), QStringLiteral("Mon"), name);
    case 1:
      return OrLocale(GetLocalizedText(208, QStringLiteral("Tue")), QStringLiteral("Tue"), name);
    case 2:
      return OrLocale(GetLocalizedText(209, QStringLiteral("Wed")), QStringLiteral("Wed"), name);
    case 3:
      return OrLocale(GetLocalizedText(210, QStringLiteral("Thu")), QStringLiteral("Thu"), name);
    case 4:
      return OrLocale(GetLocalizedText(211, QStringLiteral("Fri")), QStringLiteral("Fri"), name);
    case 5:
      return OrLocale(GetLocalizedText(212, QStringLiteral("Sat")), QStringLiteral("Sat"), name);
    case 6:
      return OrLocale(GetLocalizedText(213, QStringLiteral("Sun")), QStringLiteral("Sun"), name);
    default:
      return QString();
  }
}

}  // namespace Calendar
