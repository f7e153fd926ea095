#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class TCalendarGrid;

// The calendar grid as a screen reader finds it: a table of weeks (rows) by
// weekdays in the order shown (columns). Its children are the seven
// weekday captions of the header (column headers) followed by the day
// cells, each day named by its date and described by what it shows
// (Calendar::SpokenContents). The table interface reaches a day by week and
// weekday, and the current cell is the selected one. The grid paints its
// cells; these interfaces read the same model.
class TCalendarGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TCalendarGridAccessible(TCalendarGrid* grid);
  ~TCalendarGridAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The table: rows are the shown weeks, columns the weekdays.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return QString(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  TCalendarGrid* Grid() const;
  // The column header interface of a column (0..6); null without days.
  QAccessibleInterface* HeaderCell(int column) const;

  // The child index of the day in grid row `row` (1 and above) and column
  // `column`: the seven header cells come first.
  static int DayChildIndex(int row, int column) { return 7 * row + column; }

  // Makes the grids of the program answer with this interface.
  static void Install();

 private:
  // The ids of the children's interfaces made so far, by child index.
  mutable std::vector<QAccessible::Id> children_;
};
