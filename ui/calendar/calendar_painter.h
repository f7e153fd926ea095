#pragma once

#include <QFont>
#include <QRect>

#include "db/entries/adate.h"

class QPainter;

namespace dalvo {
class TDataBase;
}

// Draws the calendar grid's cells on the screen in its two looks: the full
// look of the Calendar page (a band with the day number, the day's list or
// sums, the balance and cash-flow strips) and the compact look of the Today
// page (marks for transactions, tasks and events). It reads the cells of the
// last rebuild and queries nothing; only amounts are formatted.
namespace Calendar {

class TCalendarModel;
struct TCalendarCell;

struct TCellPainter {
  const TCalendarModel& model;
  const dalvo::TDataBase& database;
  QFont font;               // the grid's font in the grid's size
  dalvo::ADate drawnToday;  // today's highlight follows the time of drawing

  // The weekday header of a column; rect's right and bottom are exclusive.
  void PaintHeader(QPainter& painter, const QRect& rect, int column) const;
  void PaintDay(QPainter& painter, const QRect& rect, int column, const TCalendarCell& cell) const;

 private:
  void PaintList(QPainter& painter, int left, int top, int right, int limit, int column,
                 const TCalendarCell& cell) const;
};

// Rectangles as the cell code speaks of them: left, top and exclusive right
// and bottom edges.
inline QRect Edges(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace Calendar
