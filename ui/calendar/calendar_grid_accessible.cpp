#include "ui/calendar/calendar_grid_accessible.h"

#include <QWidget>

#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_spoken.h"

namespace {

// One day cell of the grid (index into the model's cells: row 1 + index / 7,
// column index % 7).
class TDayAccessible : public QAccessibleInterface {
 public:
  TDayAccessible(TCalendarGridAccessible* table, int index) : table_(table), index_(index) {}

  bool isValid() const override { return Cell() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* parent() const override { return table_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  void setText(QAccessible::Text, const QString&) override {}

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

  QRect rect() const override {
    TCalendarGrid* grid = Grid();
    if (!grid || !Cell()) return QRect();
    const QRect local = grid->CellRect(Row(), Column());
    return QRect(grid->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    TCalendarGrid* grid = Grid();
    if (!grid) return state;
    state.focusable = true;
    state.selectable = true;
    const bool current = grid->CurrentRow() == Row() && grid->CurrentColumn() == Column();
    state.selected = current;
    state.focused = current && grid->hasFocus();
    const QRect local = grid->CellRect(Row(), Column());
    state.invisible = !local.intersects(grid->viewport()->rect());
    state.offscreen = state.invisible;
    return state;
  }

 private:
  TCalendarGrid* Grid() const { return table_->Grid(); }
  int Row() const { return index_ / 7 + 1; }
  int Column() const { return index_ % 7; }
  const Calendar::TCalendarCell* Cell() const {
    TCalendarGrid* grid = Grid();
    return grid ? grid->Model().CellAt(Row(), Column()) : nullptr;
  }

  TCalendarGridAccessible* table_;
  int index_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className != QLatin1String("TCalendarGrid") || !object || !object->isWidgetType()) {
    return nullptr;
  }
  return new TCalendarGridAccessible(static_cast<TCalendarGrid*>(object));
}

}  // namespace

TCalendarGridAccessible::TCalendarGridAccessible(TCalendarGrid* grid)
    : QAccessibleWidget(grid, QAccessible::Table) {}

TCalendarGridAccessible::~TCalendarGridAccessible() {
  for (QAccessible::Id id : cells_) {
    if (id) QAccessible::deleteAccessibleInterface(id);
  }
}

TCalendarGrid* TCalendarGridAccessible::Grid() const {
  return static_cast<TCalendarGrid*>(widget());
}

int TCalendarGridAccessible::childCount() const {
  return Grid() ? int(Grid()->Model().Cells().size()) : 0;
}

QAccessibleInterface* TCalendarGridAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  if (cells_.size() <= size_t(index)) cells_.resize(size_t(index) + 1, 0);
  QAccessible::Id& id = cells_[size_t(index)];
  if (!id) {
    id = QAccessible::registerAccessibleInterface(
        new TDayAccessible(const_cast<TCalendarGridAccessible*>(this), index));
  }
  return QAccessible::accessibleInterface(id);
}

int TCalendarGridAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i] && QAccessible::accessibleInterface(cells_[i]) == child) return int(i);
  }
  return -1;
}

QAccessibleInterface* TCalendarGridAccessible::childAt(int x, int y) const {
  TCalendarGrid* grid = Grid();
  if (!grid) return nullptr;
  const auto [row, column] = grid->CellAt(grid->viewport()->mapFromGlobal(QPoint(x, y)));
  if (row < 1 || column < 0) return nullptr;
  return child((row - 1) * 7 + column);
}

QAccessibleInterface* TCalendarGridAccessible::focusChild() const {
  TCalendarGrid* grid = Grid();
  if (!grid || !grid->hasFocus()) return nullptr;
  return child((grid->CurrentRow() - 1) * 7 + grid->CurrentColumn());
}

void TCalendarGridAccessible::Install() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}
