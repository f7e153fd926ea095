#pragma once

#include <QString>

// The month and weekday names of the calendars, in the interface language
// (services/calendar_names.h).
namespace Calendar {

// Month 0 (January) to 11.
QString MonthName(int month);
// Weekday 0 (Monday) to 6 (Sunday); long and short forms.
QString LongDayName(int weekday);
QString ShortDayName(int weekday);

}  // namespace Calendar
