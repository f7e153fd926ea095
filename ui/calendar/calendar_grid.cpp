/*
 * Draws the calendar as a QAbstractScrollArea with row 0 as the weekday header and each later row
 * as one week. LayoutGrid asks Calendar::LayoutGrid for row heights and column widths and sets the
 * vertical scroll range from them. RowTop and CellRect turn that layout plus the scroll value into
 * viewport rectangles, which painting, hit testing and current-cell moves all use. Cells are
 * looked up in the model by the same row and column. Focus and table changes are reported to a
 * screen reader only while accessibility is active.
 */
#include "ui/calendar/calendar_grid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "services/process_services.h"
#include "ui/calendar/calendar_grid_accessible.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_painter.h"

TCalendarGrid::TCalendarGrid(const Calendar::TCalendarModel& model,
                             const dalvo::TDataBase& database, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), database_(database) {
  setObjectName(QStringLiteral("CalendarGrid"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Both bars start off. LayoutGrid turns the vertical one on when the rows do not fit.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Button);
  viewport()->setAutoFillBackground(true);
  verticalScrollBar()->setSingleStep(20);
  TCalendarGridAccessible::Install();
}

void TCalendarGrid::LayoutGrid() {
  // Changing the scroll bar policy below can resize the viewport and re-enter this method through
  // resizeEvent. The flag stops that recursion.
  if (laying_) return;
  laying_ = true;
  const int rows = model_.RowCount();
  const int scrollWidth = verticalScrollBar()->sizeHint().width();
  Calendar::TGridLayout layout =
      Calendar::LayoutGrid(width(), height(), rows, model_.minCellHeight);
  // Only the column widths are recomputed for the narrower width. For example, with a width of 700
  // and a 16-pixel bar, the columns are laid out in 684, and the row heights and scroll flag come
  // from the first pass.
  if (layout.verticalScrollBar) {
    layout.columnWidths =
        Calendar::LayoutGrid(width() - scrollWidth, height(), rows, model_.minCellHeight)
            .columnWidths;
  }
  layout_ = std::move(layout);
  setVerticalScrollBarPolicy(layout_.verticalScrollBar ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
  // For example, rows totalling 900 in a height of 600 give a scroll range of 0..300.
  const int total = std::accumulate(layout_.rowHeights.begin(), layout_.rowHeights.end(), 0);
  verticalScrollBar()->setPageStep(std::max(1, height()));
  verticalScrollBar()->setRange(0, std::max(0, total - height()));
  laying_ = false;
  viewport()->update();
}

void TCalendarGrid::ModelRebuilt() {
  LayoutGrid();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
  }
}

int TCalendarGrid::RowTop(int row) const {
  // Row 0 (the header) always sits at 0 and never scrolls.
  if (row <= 0) return 0;
  // Week rows start below the header and move up by the scroll value. For example, row 3 with
  // scroll 50 starts at kHeaderHeight - 50 + height1 + height2.
  int top = Calendar::kHeaderHeight - verticalScrollBar()->value();
  for (int r = 1; r < row && r < int(layout_.rowHeights.size()); ++r)
    top += layout_.rowHeights[size_t(r)];
  return top;
}

QRect TCalendarGrid::CellRect(int row, int column) const {
  // An out-of-range cell gives a null QRect.
  if (row < 0 || row >= int(layout_.rowHeights.size()) || column < 0 ||
      column >= int(layout_.columnWidths.size()))
    return QRect();
  int left = 0;
  for (int c = 0; c < column; ++c) left += layout_.columnWidths[size_t(c)];
  return QRect(left, RowTop(row), layout_.columnWidths[size_t(column)],
               layout_.rowHeights[size_t(row)]);
}

std::pair<int, int> TCalendarGrid::CellAt(const QPoint& point) const {
  for (int row = 0; row < int(layout_.rowHeights.size()); ++row) {
    for (int column = 0; column < int(layout_.columnWidths.size()); ++column) {
      const QRect rect = CellRect(row, column);
      // A week row scrolled up under the header does not take points inside the header band.
      if (row > 0 && rect.top() < Calendar::kHeaderHeight) {
        // Under the header: only the part below it counts.
        if (point.y() < Calendar::kHeaderHeight) continue;
      }
      if (rect.contains(point)) return {row, column};
    }
  }
  return {-1, -1};
}

void TCalendarGrid::SetCurrentCell(int row, int column) {
  const int rows = int(layout_.rowHeights.size());
  // With no week rows there is nothing to select. Clamping keeps the current row off the header
  // and the column within 0..6.
  if (rows < 2) return;
  currentRow_ = std::clamp(row, 1, rows - 1);
  currentColumn_ = std::clamp(column, 0, 6);
  const QRect rect = CellRect(currentRow_, currentColumn_);
  // A cell partly under the header scrolls down by the hidden amount. For example, a top of
  // kHeaderHeight - 30 lowers the scroll value by 30. A cell cut off at the bottom scrolls until
  // its bottom edge is the last visible pixel.
  if (rect.top() < Calendar::kHeaderHeight) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() -
                                  (Calendar::kHeaderHeight - rect.top()));
  } else if (rect.bottom() >= viewport()->height()) {
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() -
                                  viewport()->height() + 1);
  }
  viewport()->update();
  // Focus moves are reported only while the grid has focus.
  if (QAccessible::isActive() && hasFocus()) {
    QAccessibleEvent moved(this, QAccessible::Focus);
    moved.setChild(TCalendarGridAccessible::DayChildIndex(currentRow_, currentColumn_));
    QAccessible::updateAccessibility(&moved);
  }
}

void TCalendarGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  QFont font = this->font();
  font.setPointSize(GetSettings().FontSize);
  // Today's date is taken once per paint, so every cell compares against the same day.
  const Calendar::TCellPainter cells{model_, database_, font, dalvo::ADate::Today()};
  const int rows = int(layout_.rowHeights.size());
  const int viewHeight = viewport()->height();
  // Rows entirely under the header are skipped, and the loop stops at the first row below the
  // view.
  for (int row = 1; row < rows; ++row) {
    const QRect first = CellRect(row, 0);
    if (first.bottom() < Calendar::kHeaderHeight) continue;
    if (first.top() >= viewHeight) break;
    for (int column = 0; column < 7; ++column) {
      const Calendar::TCalendarCell* cell = model_.CellAt(row, column);
      if (!cell) continue;
      const QRect rect = CellRect(row, column);
      painter.save();
      // The clip keeps week cells from drawing into the header band.
      painter.setClipRect(
          rect.intersected(QRect(0, Calendar::kHeaderHeight, viewport()->width(), viewHeight)));
      cells.PaintDay(painter, rect, column, *cell);
      painter.restore();
    }
  }
  // The header is drawn last so it covers anything above the band, and it is drawn only when there
  // is at least one week row.
  if (rows >= 2) {
    for (int column = 0; column < 7; ++column) {
      QRect rect = CellRect(0, column);
      rect.moveTop(0);
      cells.PaintHeader(painter, rect, column);
    }
  }
}

void TCalendarGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  LayoutGrid();
}

void TCalendarGrid::mousePressEvent(QMouseEvent* event) {
  const auto [row, column] = CellAt(event->position().toPoint());
  // Clicks on the header or outside the cells leave the current cell as it is. The base class
  // still receives the event.
  if (row >= 1) SetCurrentCell(row, column);
  QAbstractScrollArea::mousePressEvent(event);
}

void TCalendarGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  const auto [row, column] = CellAt(event->position().toPoint());
  if (row >= 1) {
    SetCurrentCell(row, column);
    // The current cell moves before the signal, so OpenCurrentDay reads the clicked day.
    emit DayDoubleClicked();
  }
}

void TCalendarGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      // SetCurrentCell clamps, so Left at column 0 stays there and does not wrap to the previous
      // week.
      SetCurrentCell(currentRow_, currentColumn_ - 1);
      break;
    case Qt::Key_Right:
      SetCurrentCell(currentRow_, currentColumn_ + 1);
      break;
    case Qt::Key_Up:
      SetCurrentCell(currentRow_ - 1, currentColumn_);
      break;
    case Qt::Key_Down:
      SetCurrentCell(currentRow_ + 1, currentColumn_);
      break;
    default:
      // Other keys are left to the base class and are not accepted here.
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

// Painting already takes the scroll value from RowTop, so a scroll only needs a repaint.
void TCalendarGrid::scrollContentsBy(int, int) { viewport()->update(); }
