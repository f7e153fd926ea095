#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QModelIndex>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class QAbstractItemView;

namespace VTUtils {

// A list, tree or table as a screen reader finds it, in place of Qt's own
// interface for the lists whose rows have ticks: Qt's cells report a tick
// but their one action, Toggle, changes the selection. Here a cell with a
// tick (Qt::ItemIsUserCheckable) says whether it is ticked, and Toggle ticks
// or clears it through the model (Qt::CheckStateRole), which takes the path
// a click on the tick takes; on any other cell Toggle selects or unselects
// its row, as Qt's does.
//
// The children are numbered as the views number them in the focus and
// selection events they send: a row of header cells first (trees and
// tables), a header cell first in each row (tables), then the cells of each
// row the view shows (a tree's rows under expanded rows, in the order
// shown). The table interface offers the model's columns: the lists of the
// row tree hold their visible columns alone. The interfaces of the children
// are made as they are asked for and let go of when the rows or columns
// change.
//
// Every view given to AnswerTicks answers with it, the lists of the row tree
// (TRowTreeView) among them.
class TItemViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TItemViewAccessible(QAbstractItemView* view);
  ~TItemViewAccessible() override;

  QAbstractItemView* View() const;

  bool isValid() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override;
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override;
  QList<int> selectedRows() const override;
  bool isColumnSelected(int column) const override;
  bool isRowSelected(int row) const override;
  bool selectRow(int row) override;
  bool selectColumn(int column) override;
  bool unselectRow(int row) override;
  bool unselectColumn(int column) override;
  void modelChange(QAccessibleTableModelChangeEvent* event) override;

  // A header cell among the children (a column's, or a table's row's),
  // for the cells that name their headers.
  QAccessibleInterface* HeaderCell(Qt::Orientation orientation, int section) const;

  // Makes the views given to AnswerTicks answer with this interface.
  static void Install();

 private:
  struct TShape {
    int headerRows = 0;     // a row of column headers before the cells
    int headerColumns = 0;  // a row header before each row's cells
    int columns = 0;        // the model's columns
    int Width() const { return columns + headerColumns; }
  };
  TShape Shape() const;
  // Lets go of the children made before the rows or columns changed; every
  // public member but HeaderCell starts with it (the cells ask for headers).
  void Sync() const;
  // The rows the view shows, and the index (column 0) of one of them.
  int Rows() const;
  QModelIndex RowIndex(int row) const;
  // The position among the rows shown of a row (any column), or -1.
  int RowOf(const QModelIndex& index) const;
  int LogicalIndex(const QModelIndex& index) const;
  // The child at a logical index, made when first asked for.
  QAccessibleInterface* Child(int index) const;
  void BuildShownRows() const;
  void Watch(QAbstractItemModel* model) const;

  // Counts the changes of the rows and columns (the model's and, for a
  // tree, its opened and closed rows) that the watcher saw.
  mutable uint64_t changes_ = 0;
  mutable uint64_t synced_ = ~uint64_t(0);
  mutable uint64_t viewSynced_ = ~uint64_t(0);
  mutable QPointer<QAbstractItemModel> model_;
  mutable std::unique_ptr<QObject> watcher_;
  // A tree's rows as shown (built when first asked for).
  mutable std::vector<QModelIndex> shown_;
  mutable bool shownBuilt_ = false;
  mutable QHash<int, QAccessible::Id> children_;
};

// Makes a view whose items carry ticks (Qt::ItemIsUserCheckable) answer a
// screen reader with TItemViewAccessible, so that Toggle ticks them, from
// now on: an interface Qt made for the view before (for the events it sent
// while it was made with a screen reader running, or as it was shown) is
// let go of.
void AnswerTicks(QAbstractItemView* view);

}  // namespace VTUtils
