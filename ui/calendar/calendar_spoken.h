#pragma once

#include <QString>

namespace dalvo {
class TDataBase;
}

// What a screen reader hears of the calendar grid's painted day cells: a
// cell's date as its name, and as its description what the cell shows, in
// the order it shows it (the day's rows, then the cash flow and the running
// balance).
namespace Calendar {

class TCalendarModel;
struct TCalendarCell;

// The weekday, the day, the month's name and the year ("Monday, 6 February
// 2023").
QString SpokenDate(const TCalendarCell& cell);
// The rows and sums the cell shows in the model's present look; empty for a
// day outside the period.
QString SpokenContents(const TCalendarModel& model, const dalvo::TDataBase& database,
                       const TCalendarCell& cell);

}  // namespace Calendar
