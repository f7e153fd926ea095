#pragma once

#include <QAbstractScrollArea>
#include <functional>

#include "ui/calendar/calendar_layout.h"

namespace dalvo {
class TDataBase;
}

namespace Calendar {
class TCalendarModel;
}

// The calendar's drawing grid (object name "CalendarGrid"): seven columns, a
// weekday header row that stays at the top, one row per week below it that
// scrolls when the rows do not fit. It paints only the rows in view from the
// model's cells, keeps a current cell that clicks and the arrow keys move,
// and reports a double click on a day. A screen reader finds a table of
// weeks by weekdays with a cell per day (TCalendarGridAccessible).
class TCalendarGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  TCalendarGrid(const Calendar::TCalendarModel& model, const dalvo::TDataBase& database,
                QWidget* parent = nullptr);

  // Sizes the rows and columns for the model's row count and the present
  // size (the layout of the grid), then repaints.
  void LayoutGrid();
  // Lays the grid out for cells the model has built anew and tells a screen
  // reader that the table's days changed.
  void ModelRebuilt();
  const Calendar::TGridLayout& Layout() const { return layout_; }
  const Calendar::TCalendarModel& Model() const { return model_; }
  const dalvo::TDataBase& Database() const { return database_; }

  int CurrentRow() const { return currentRow_; }
  int CurrentColumn() const { return currentColumn_; }
  void SetCurrentCell(int row, int column);
  // The grid row and column under a point of the viewport; -1 outside.
  std::pair<int, int> CellAt(const QPoint& point) const;
  // The rectangle of a grid cell in viewport coordinates.
  QRect CellRect(int row, int column) const;

 signals:
  void DayDoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int RowTop(int row) const;

  const Calendar::TCalendarModel& model_;
  const dalvo::TDataBase& database_;
  Calendar::TGridLayout layout_;
  int currentRow_ = 1;
  int currentColumn_ = 0;
  bool laying_ = false;
};
