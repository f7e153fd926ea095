#pragma once

#include <QFont>
#include <QRect>

class QPainter;

namespace dalvo {
class TDataBase;
}

namespace VTUtils {
class IPrintCanvas;
}

// Prints the calendar's cells on paper: the weekday boxes, one box per day
// in weeks of seven with its day number, month label, balance and cash-flow
// strips and as many list rows as fit, and page breaks (PlanPrint) with the
// common page footer. Today is not marked on paper, and transaction amounts
// are black (grey when greyed) whatever their sign.
namespace Calendar {

class TCalendarModel;
struct TCalendarCell;

struct TCalendarPrinter {
  const TCalendarModel& model;
  const dalvo::TDataBase& database;
  QFont font;  // the family of the page's font

  // From the running position (printer pixels), u the unit length.
  void Print(QPainter& painter, VTUtils::IPrintCanvas& canvas, int& position, int unit) const;
  void PrintHeader(QPainter& painter, int top, int unit, int columnWidth) const;
  void PrintCell(QPainter& painter, int unit, const TCalendarCell& cell, const QRect& rect) const;
};

}  // namespace Calendar
