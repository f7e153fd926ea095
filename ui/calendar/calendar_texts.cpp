#include "ui/calendar/calendar_texts.h"

#include "services/calendar_names.h"

namespace Calendar {

// Each name function hands its index straight to the localized name service.
QString MonthName(int month) { return LocalizedMonthName(month); }

QString LongDayName(int weekday) { return LocalizedDayName(weekday); }

QString ShortDayName(int weekday) { return LocalizedShortDayName(weekday); }

}  // namespace Calendar
