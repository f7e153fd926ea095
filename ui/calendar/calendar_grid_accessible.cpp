/*
 * Exposes the calendar grid to screen readers as a Qt table. A factory, installed once, gives each
 * TCalendarGrid widget a TCalendarGridAccessible. That table makes its children lazily on request.
 * Child index i maps to grid row i / 7 and column i % 7, so indexes 0..6 are the header captions
 * and the rest are day cells. Each child is registered with QAccessible, and its id is cached in
 * children_ until the table's destructor deletes it. Children keep only their grid position and a
 * pointer back to the table. They read text, state and rectangles from the grid and its model on
 * every request, so they follow a rebuilt model without being made again.
 */
#include "ui/calendar/calendar_grid_accessible.h"

#include <QWidget>

#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_layout.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_spoken.h"
#include "ui/common/leaf_accessible.h"

namespace {

// What every child of the grid shares: its place (grid row 0 the header,
// then the weeks; column 0..6) and the table it belongs to. A child holds no
// object of its own and no children.
class TGridChildAccessible : public VTUtils::TLeafAccessible {
 public:
  // gridRow counts the header as row 0; column is 0..6. The table owns the child through its
  // registered id and deletes it in its destructor.
  TGridChildAccessible(TCalendarGridAccessible* table, int gridRow, int column)
      : table_(table), gridRow_(gridRow), column_(column) {}

  // Children report the table's window, so they are placed in the same top-level window as the
  // grid.
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* parent() const override { return table_; }
  // Text is read-only; setting it does nothing.
  void setText(QAccessible::Text, const QString&) override {}

  // Returns global screen coordinates by mapping the viewport-local rectangle's top-left corner
  // through the viewport and keeping its size.
  QRect rect() const override {
    TCalendarGrid* grid = Grid();
    // An empty rectangle when the grid is gone or the position no longer maps to a cell; LocalRect
    // is only reached past this check.
    if (!grid || !isValid()) return QRect();
    const QRect local = LocalRect();
    return QRect(grid->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

 protected:
  TCalendarGrid* Grid() const { return table_->Grid(); }
  // The rectangle the grid paints the child in, in viewport coordinates.
  virtual QRect LocalRect() const = 0;

  // Not owned by the child.
  TCalendarGridAccessible* table_;
  int gridRow_;
  int column_;
};

// A weekday caption of the header row, as the grid paints it.
class THeaderAccessible : public TGridChildAccessible {
 public:
  THeaderAccessible(TCalendarGridAccessible* table, int column)
      : TGridChildAccessible(table, 0, column) {}

  // Valid only while the model has at least one week row (RowCount is cells / 7 + 1) and the
  // column is 0..6.
  bool isValid() const override {
    return Grid() && Grid()->Model().RowCount() >= 2 && column_ >= 0 && column_ < 7;
  }
  QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    // Model texts 0..6 are the weekday names in column order, so the caption follows the first day
    // of the week.
    return Grid()->Model().Text(column_);
  }
  QAccessible::State state() const override { return {}; }

 protected:
  // Keeps the size and x-range of CellRect(0, column) but pins the top to viewport y 0, where
  // childAt also looks for the header (y 0..kHeaderHeight).
  QRect LocalRect() const override {
    QRect local = Grid()->CellRect(0, column_);
    local.moveTop(0);
    return local;
  }
};

// One day cell of the grid: week row gridRow_ - 1 of the table.
class TDayAccessible : public TGridChildAccessible, public QAccessibleTableCellInterface {
 public:
  TDayAccessible(TCalendarGridAccessible* table, int gridRow, int column)
      : TGridChildAccessible(table, gridRow, column) {}

  // Only the table-cell interface is offered; any other type gives null.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }

  // After a rebuild with fewer weeks, the registered interface stays alive but reports invalid.
  bool isValid() const override { return Cell() != nullptr; }
  QAccessible::Role role() const override { return QAccessible::Cell; }

  // The name is the spoken date; the description is the spoken contents from the model and
  // database.
  QString text(QAccessible::Text kind) const override {
    const Calendar::TCalendarCell* cell = Cell();
    if (!cell) return QString();
    switch (kind) {
      case QAccessible::Name:
        return Calendar::SpokenDate(*cell);
      case QAccessible::Description:
        return Calendar::SpokenContents(Grid()->Model(), Grid()->Database(), *cell);
      default:
        return QString();
    }
  }

  // Selected means this is the grid's current cell, and focused additionally needs keyboard focus
  // on the grid. Invisible and offscreen are both set when the cell's rectangle misses the
  // viewport, as for a week scrolled out of view.
  QAccessible::State state() const override {
    QAccessible::State state;
    TCalendarGrid* grid = Grid();
    if (!grid) return state;
    state.focusable = true;
    state.selectable = true;
    const bool current = isSelected();
    state.selected = current;
    state.focused = current && grid->hasFocus();
    const QRect local = grid->CellRect(gridRow_, column_);
    state.invisible = !local.intersects(grid->viewport()->rect());
    state.offscreen = state.invisible;
    return state;
  }

  // The table cell: its week and weekday, one cell wide and high.
  bool isSelected() const override {
    // Compares in grid rows, where the header is row 0, so gridRow_ is used rather than
    // rowIndex().
    TCalendarGrid* grid = Grid();
    return grid && grid->CurrentRow() == gridRow_ && grid->CurrentColumn() == column_;
  }
  // The single column header is the caption of the same column, fetched through the table so it
  // shares the cached interface.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    QAccessibleInterface* header = table_->HeaderCell(column_);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  // Table rows leave out the header: grid row 3 is table row 2.
  int rowIndex() const override { return gridRow_ - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return table_; }

 protected:
  QRect LocalRect() const override { return Grid()->CellRect(gridRow_, column_); }

 private:
  // Null when the grid is gone or the model has no cell there; isValid and text rely on this.
  const Calendar::TCalendarCell* Cell() const {
    TCalendarGrid* grid = Grid();
    return grid ? grid->Model().CellAt(gridRow_, column_) : nullptr;
  }
};

// Answers only for widgets whose class name is TCalendarGrid; anything else gets null and is left
// to other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("TCalendarGrid") || !object || !object->isWidgetType()) {
    return nullptr;
  }
  return new TCalendarGridAccessible(static_cast<TCalendarGrid*>(object));
}

}  // namespace

TCalendarGridAccessible::TCalendarGridAccessible(TCalendarGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

// Deletes every child interface registered so far. Zero ids are slots that resize padded but
// child() never filled.
TCalendarGridAccessible::~TCalendarGridAccessible() {
  for (QAccessible::Id id : children_) {
    if (id) QAccessible::deleteAccessibleInterface(id);
  }
}

// The table interface is this object itself; every other type goes to QAccessibleWidget.
void* TCalendarGridAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

TCalendarGrid* TCalendarGridAccessible::Grid() const {
  return static_cast<TCalendarGrid*>(widget());
}

// Seven captions plus one child per day. For example, 5 weeks give 7 + 35 = 42. With no cells
// there are no children at all, headers included.
int TCalendarGridAccessible::childCount() const {
  const int days = Grid() ? int(Grid()->Model().Cells().size()) : 0;
  return days ? 7 + days : 0;
}

// children_ grows to reach the index, padded with 0, and a zero slot gets a newly registered
// interface. Index 9 gives grid row 1, column 2 (a day); index 3 gives the header of column 3.
// Cached ids outlive a shrinking model.
QAccessibleInterface* TCalendarGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (children_.size() <= size_t(index)) children_.resize(size_t(index) + 1, 0);
  QAccessible::Id& id = children_[size_t(index)];
  if (!id) {
    // parent() and table() hand out a non-const table pointer, so children are built with one.
    auto* self = const_cast<TCalendarGridAccessible*>(this);
    const int gridRow = index / 7;
    const int column = index % 7;
    QAccessibleInterface* made =
        gridRow == 0 ? static_cast<QAccessibleInterface*>(new THeaderAccessible(self, column))
                     : new TDayAccessible(self, gridRow, column);
    id = QAccessible::registerAccessibleInterface(made);
  }
  return QAccessible::accessibleInterface(id);
}

// Finds only children already made, by comparing the interface behind each cached id; any other
// child gives -1.
int TCalendarGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i] && QAccessible::accessibleInterface(children_[i]) == child) return int(i);
  }
  return -1;
}

QAccessibleInterface* TCalendarGridAccessible::childAt(int x, int y) const {
  TCalendarGrid* grid = Grid();
  if (!grid) return nullptr;
  // x and y arrive in global coordinates.
  const QPoint local = grid->viewport()->mapFromGlobal(QPoint(x, y));
  if (local.y() >= 0 && local.y() < Calendar::kHeaderHeight) {
    // A point in the top kHeaderHeight pixels is in the header; its column is looked up with
    // CellAt at the same x, just below the header.
    const int column = grid->CellAt(QPoint(local.x(), Calendar::kHeaderHeight)).second;
    return column >= 0 ? HeaderCell(column) : nullptr;
  }
  const auto [row, column] = grid->CellAt(local);
  // Rows below 1 or a negative column mean no day. An index past the days gets null from child().
  if (row < 1 || column < 0) return nullptr;
  return child(DayChildIndex(row, column));
}

// Null unless the grid has keyboard focus; DayChildIndex adds the seven header slots to the
// current grid position.
QAccessibleInterface* TCalendarGridAccessible::focusChild() const {
  TCalendarGrid* grid = Grid();
  if (!grid || !grid->hasFocus()) return nullptr;
  return child(DayChildIndex(grid->CurrentRow(), grid->CurrentColumn()));
}

QAccessibleInterface* TCalendarGridAccessible::HeaderCell(int column) const {
  // columnCount is 0 without days, so no header exists then.
  if (column < 0 || column >= columnCount()) return nullptr;
  return child(column);
}

QAccessibleInterface* TCalendarGridAccessible::cellAt(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  // Table row 0 is grid row 1: cellAt(0, 0) is child 7.
  return child(DayChildIndex(row + 1, column));
}

int TCalendarGridAccessible::selectedCellCount() const { return int(selectedCells().size()); }

QList<QAccessibleInterface*> TCalendarGridAccessible::selectedCells() const {
  TCalendarGrid* grid = Grid();
  if (!grid) return {};
  // At most one cell, the grid's current one, converted from grid row to table row. There is none
  // when that position falls outside the table.
  QAccessibleInterface* current = cellAt(grid->CurrentRow() - 1, grid->CurrentColumn());
  return current ? QList<QAccessibleInterface*>{current} : QList<QAccessibleInterface*>{};
}

QString TCalendarGridAccessible::columnDescription(int column) const {
  // columnCount is 0 without a grid, so this check also guards Grid().
  if (column < 0 || column >= columnCount()) return QString();
  return Grid()->Model().Text(column);
}

int TCalendarGridAccessible::columnCount() const { return childCount() ? 7 : 0; }

int TCalendarGridAccessible::rowCount() const {
  // Whole weeks only: cells / 7.
  return Grid() ? int(Grid()->Model().Cells().size() / 7) : 0;
}

void TCalendarGridAccessible::Install() {
  // The function-local static runs installFactory only on the first call, so repeated calls never
  // add a second factory.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
