#pragma once

#include <QString>
#include <QStringList>

// The month and weekday names and the captions of days and quarters that the
// windows show, in the interface language: the language file's texts, and
// where the file lacks a name, the name in the locale of the interface
// language (never the machine's locale).

// Month 0 (January) to 11 as it stands alone, "December 2026": texts 100 to
// 111.
QString LocalizedMonthName(int month);
// The twelve names, January first.
QStringList LocalizedMonthNames();
// Weekday 0 (Monday) to 6 (Sunday): the long names, texts 200 to 206, and
// the short ones, texts 207 to 213.
QString LocalizedDayName(int weekday);
QString LocalizedShortDayName(int weekday);
// The seven long names, Monday first.
QStringList LocalizedDayNames();

// Month 0 (January) to 11 in the form a date gives it, "15 December 2026"
// ("15 декабря 2026" in Russian), from the locale of the interface language.
QString MonthNameInDates(int month);

// A day of a month as the day groups of the lists name it: "December, 1" in
// English, the month in the form a date gives it in the interface language
// (month 0 to 11).
QString DayOfMonthCaption(int month, int day);
// One day written out: "December 15, 2026", with the month names given (the
// forms a date writes, January first).
QString DayCaption(int month, int day, int year, const QStringList& monthNamesInDates);
// A quarter of a year, quarter 1 to 4: "Q4 2026".
QString QuarterCaption(int quarter, int year);
