/*
 * Makes Qt item views readable to screen readers as tables. A factory, installed once, answers
 * only for views marked by AnswerTicks with a TItemViewAccessible. It presents the view as one
 * flat list of children laid out row by row: a header row and a header column first when the view
 * has them, then one cell per row and column. A tree's rows are the ones a person can see, in
 * depth-first order; other views use the root's rows. Children are made on first request and
 * cached, and Sync drops that cache whenever the model or the layout has changed.
 */
#include "ui/common/item_view_accessible.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <utility>

#include "ui/common/leaf_accessible.h"
#include "ui/common/row_tree_view.h"

namespace VTUtils {

namespace {

// The dynamic property that AnswerTicks sets and Factory looks for; views without it are left to
// the other factories.
const char* const kAnswerTicks = "orvellaAnswerTicks";

QTreeView* TreeOf(QAbstractItemView* view) { return qobject_cast<QTreeView*>(view); }
QTableView* TableOf(QAbstractItemView* view) { return qobject_cast<QTableView*>(view); }

// A tree's cells are tree items and a table's are cells; any other view, such as a list, gets list
// items.
QAccessible::Role CellRole(QAbstractItemView* view) {
  if (TreeOf(view)) return QAccessible::TreeItem;
  if (TableOf(view)) return QAccessible::Cell;
  return QAccessible::ListItem;
}

// Only tables have a vertical header, and a tree's header counts as horizontal. The header is
// returned whether or not it is visible. A hidden header therefore still takes a row or a column
// of children, and THeaderAccessible then reports it as invisible.
QHeaderView* HeaderOf(QAbstractItemView* view, Qt::Orientation orientation) {
  if (QTreeView* tree = TreeOf(view))
    return orientation == Qt::Horizontal ? tree->header() : nullptr;
  if (QTableView* table = TableOf(view)) {
    return orientation == Qt::Horizontal ? table->horizontalHeader() : table->verticalHeader();
  }
  return nullptr;
}

// The rows (column 0) from the root down to the index.
std::vector<int> PathOf(QModelIndex index, const QModelIndex& root) {
  // A row 2 under top-level row 0 gives {0, 2}. Comparing such vectors lexicographically orders
  // rows just as a depth-first walk lists them, and RowOf relies on that.
  std::vector<int> path;
  for (; index.isValid() && index != root; index = index.parent()) path.push_back(index.row());
  std::reverse(path.begin(), path.end());
  return path;
}

// Selects or unselects an index of the view as the view's selection
// behaviour and mode let a person: whole rows or columns, one at a time in
// a single selection, the last one kept in a single or contiguous one.
void SetSelected(QAbstractItemView* view, const QModelIndex& index, bool selected) {
  QItemSelectionModel* selection = view->selectionModel();
  const QAbstractItemView::SelectionMode mode = view->selectionMode();
  if (!selection || !index.isValid() || mode == QAbstractItemView::NoSelection) return;
  QItemSelectionModel::SelectionFlags flags =
      selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
  if (view->selectionBehavior() == QAbstractItemView::SelectRows)
    flags |= QItemSelectionModel::Rows;
  if (view->selectionBehavior() == QAbstractItemView::SelectColumns) {
    flags |= QItemSelectionModel::Columns;
  }
  // In a single selection the new index replaces the old one, so the selection is cleared before
  // selecting.
  const bool oneAtMost = mode == QAbstractItemView::SingleSelection;
  if (selected && oneAtMost) {
    selection->clearSelection();
  } else if (!selected && (oneAtMost || mode == QAbstractItemView::ContiguousSelection) &&
             selection->selectedIndexes().size() <= 1) {
    return;
  }
  selection->select(index, flags);
}

// A cell of the view.
class TCellAccessible : public TLeafAccessible,
                        public QAccessibleTableCellInterface,
                        public QAccessibleActionInterface {
 public:
  // row is the cell's position among the rows the table shows (for a tree, its place in the
  // depth-first list), not the model row. rowIndex reports it, while the row header lookup uses
  // the model row.
  TCellAccessible(QAbstractItemView* view, const QModelIndex& index, int row)
      : view_(view), index_(index), row_(row), role_(CellRole(view)) {}

  // index_ is persistent, so it follows rows the model moves and becomes invalid when its row is
  // removed; view_ becomes null when the view is destroyed.
  bool isValid() const override { return view_ && view_->model() && index_.isValid(); }
  QWindow* window() const override { return Table() ? Table()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return Table(); }
  QAccessible::Role role() const override { return role_; }

  // Only the table-cell and action interfaces are offered here; every other type is refused.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // The name prefers the model's accessible text and falls back to the text the cell displays.
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return QString();
    switch (kind) {
      case QAccessible::Name: {
        const QString name = index_.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? index_.data(Qt::DisplayRole).toString() : name;
      }
      case QAccessible::Description:
        return index_.data(Qt::AccessibleDescriptionRole).toString();
      default:
        return QString();
    }
  }

  // Only editable cells take text, and it is written through setData's default role.
  void setText(QAccessible::Text, const QString& text) override {
    if (isValid() && (index_.flags() & Qt::ItemIsEditable)) view_->model()->setData(index_, text);
  }

  // A cell the view does not lay out has a null rect and gets an empty rectangle. Otherwise the
  // viewport-relative rect is moved to screen coordinates.
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect local = view_->visualRect(index_);
    if (local.isNull()) return QRect();
    return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

  // A cell is invisible and offscreen when its rect misses the viewport, as when it is scrolled
  // away. A selectable cell is also focusable, and multi- or extended-selectable by the view's
  // mode. A checkable cell reports checked or mixed from its check-state role. A tree cell reports
  // whether it has children and whether it is expanded.
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    const QRect local = view_->visualRect(index_);
    state.invisible = !local.intersects(view_->viewport()->rect());
    state.offscreen = state.invisible;
    QItemSelectionModel* selection = view_->selectionModel();
    state.selected = selection && selection->isSelected(index_);
    state.focused = selection && selection->currentIndex() == index_;
    const Qt::ItemFlags flags = index_.flags();
    state.disabled = !(flags & Qt::ItemIsEnabled);
    if (flags & Qt::ItemIsSelectable) {
      state.selectable = true;
      state.focusable = true;
      state.multiSelectable = view_->selectionMode() == QAbstractItemView::MultiSelection;
      state.extSelectable = view_->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    if (flags & Qt::ItemIsUserCheckable) {
      state.checkable = true;
      const int check = index_.data(Qt::CheckStateRole).toInt();
      state.checked = check == Qt::Checked;
      state.checkStateMixed = check == Qt::PartiallyChecked;
    }
    if (QTreeView* tree = TreeOf(view_)) {
      state.expandable = view_->model()->hasChildren(index_);
      state.expanded = tree->isExpanded(index_);
    }
    return state;
  }

  bool isSelected() const override {
    return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index_);
  }
  // Header cells come from the table, so each header is the same cached child for every cell that
  // asks.
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    return HeaderCells(Qt::Horizontal, index_.column());
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override {
    return HeaderCells(Qt::Vertical, index_.row());
  }
  int columnIndex() const override { return index_.column(); }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return Table(); }

  QStringList actionNames() const override { return {toggleAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // The one toggle action ticks or unticks a checkable cell through its check-state role and
  // announces the changed checked state. Any other cell is selected or unselected as far as
  // SetSelected allows.
  void doAction(const QString& name) override {
    if (name != toggleAction() || !isValid()) return;
    if (!(index_.flags() & Qt::ItemIsUserCheckable)) {
      SetSelected(view_, index_, !isSelected());
      return;
    }
    const bool ticked = index_.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    view_->model()->setData(index_, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    if (QAccessible::isActive()) {
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent event(this, changed);
      QAccessible::updateAccessibility(&event);
    }
  }

 private:
  // The view's interface when it is a TItemViewAccessible; otherwise null, which leaves the cell
  // without a parent table and without header cells.
  TItemViewAccessible* Table() const {
    return view_ ? dynamic_cast<TItemViewAccessible*>(QAccessible::queryAccessibleInterface(view_))
                 : nullptr;
  }
  QList<QAccessibleInterface*> HeaderCells(Qt::Orientation orientation, int section) const;

  QPointer<QAbstractItemView> view_;
  QPersistentModelIndex index_;
  int row_;
  QAccessible::Role role_;
};

// A column or row header, or the corner of a table (section -1).
class THeaderAccessible : public TLeafAccessible {
 public:
  THeaderAccessible(QAbstractItemView* view, int section, Qt::Orientation orientation)
      : view_(view), section_(section), orientation_(orientation) {}

  // The corner (section -1) stays valid while the view has a model. A header section is valid
  // while it lies within the root's column count (for columns) or row count (for rows).
  bool isValid() const override {
    if (!view_ || !view_->model()) return false;
    if (section_ < 0) return true;
    const QModelIndex root = view_->rootIndex();
    return section_ < (orientation_ == Qt::Horizontal ? view_->model()->columnCount(root)
                                                      : view_->model()->rowCount(root));
  }
  QWindow* window() const override { return Table() ? Table()->window() : nullptr; }
  QAccessibleInterface* parent() const override { return Table(); }
  void setText(QAccessible::Text, const QString&) override {}

  // The corner has no header role and reads as a pane.
  QAccessible::Role role() const override {
    if (section_ < 0) return QAccessible::Pane;
    return orientation_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader;
  }

  QString text(QAccessible::Text kind) const override {
    if (!isValid() || section_ < 0) return QString();
    QAbstractItemModel* model = view_->model();
    switch (kind) {
      case QAccessible::Name: {
        const QString name =
            model->headerData(section_, orientation_, Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? model->headerData(section_, orientation_).toString() : name;
      }
      case QAccessible::Description:
        return model->headerData(section_, orientation_, Qt::AccessibleDescriptionRole).toString();
      default:
        return QString();
    }
  }

  // A column header spans its section's width and the header's full height; a row header spans its
  // section's height and the header's full width. Both are moved to screen coordinates through the
  // header's viewport. The corner has no rect.
  QRect rect() const override {
    QHeaderView* header = Header();
    if (!header || section_ < 0) return QRect();
    const int position = header->sectionViewportPosition(section_);
    const int size = header->sectionSize(section_);
    const QRect local = orientation_ == Qt::Horizontal ? QRect(position, 0, size, header->height())
                                                       : QRect(0, position, header->width(), size);
    return QRect(header->viewport()->mapToGlobal(local.topLeft()), local.size());
  }

  // A header that is hidden as a whole, or a hidden section of it, is invisible; the corner
  // follows only the visibility of its header.
  QAccessible::State state() const override {
    QAccessible::State state;
    QHeaderView* header = Header();
    state.invisible =
        !header || !header->isVisible() || (section_ >= 0 && header->isSectionHidden(section_));
    state.disabled = header && !header->isEnabled();
    return state;
  }

 private:
  QAccessibleInterface* Table() const {
    return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
  }
  QHeaderView* Header() const { return view_ ? HeaderOf(view_, orientation_) : nullptr; }

  QPointer<QAbstractItemView> view_;
  int section_;
  Qt::Orientation orientation_;
};

// There is at most one header cell. It is none when the table has no header in that orientation,
// or when a column section lies past the last column.
QList<QAccessibleInterface*> TCellAccessible::HeaderCells(Qt::Orientation orientation,
                                                          int section) const {
  TItemViewAccessible* table = isValid() ? Table() : nullptr;
  QAccessibleInterface* header = table ? table->HeaderCell(orientation, section) : nullptr;
  if (!header) return {};
  return {header};
}

// Answers only for views marked by AnswerTicks; for any other object it returns null.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* view = qobject_cast<QAbstractItemView*>(object);
  if (!view || !view->property(kAnswerTicks).toBool()) return nullptr;
  return new TItemViewAccessible(view);
}

}  // namespace

// The role follows the view's kind: tree, table or list.
TItemViewAccessible::TItemViewAccessible(QAbstractItemView* view)
    : QAccessibleWidget(view, TreeOf(view)    ? QAccessible::Tree
                              : TableOf(view) ? QAccessible::Table
                                              : QAccessible::List) {}

// Every child that Child registered is deleted through its id.
TItemViewAccessible::~TItemViewAccessible() {
  for (const QAccessible::Id id : std::as_const(children_)) {
    QAccessible::deleteAccessibleInterface(id);
  }
}

QAbstractItemView* TItemViewAccessible::View() const {
  return qobject_cast<QAbstractItemView*>(object());
}

bool TItemViewAccessible::isValid() const { return QAccessibleWidget::isValid() && View(); }

// Replacing watcher_ destroys the previous watcher object, and with it every connection made with
// that object as context, so only the current model is watched. Structural changes, resets, layout
// changes, the model's destruction and, in a tree, a branch opening or closing each bump changes_.
// Cell data changes are not watched, since they leave the table's shape as it is.
void TItemViewAccessible::Watch(QAbstractItemModel* model) const {
  watcher_ = std::make_unique<QObject>();
  model_ = model;
  if (!model) return;
  QObject* watcher = watcher_.get();
  const auto changed = [this] { ++changes_; };
  QObject::connect(model, &QAbstractItemModel::rowsAboutToBeInserted, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::rowsMoved, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::columnsInserted, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::columnsRemoved, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::columnsMoved, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, watcher, changed);
  QObject::connect(model, &QAbstractItemModel::modelReset, watcher, changed);
  QObject::connect(model, &QObject::destroyed, watcher, changed);
  if (QTreeView* tree = TreeOf(View())) {
    QObject::connect(tree, &QTreeView::expanded, watcher, changed);
    QObject::connect(tree, &QTreeView::collapsed, watcher, changed);
  }
}

// A new model, or the first call, is watched afresh and counts as a change. When neither counter
// has moved since the last rebuild, the caches stay. Otherwise the shown rows are marked for
// rebuilding and every cached child is deleted, so that a logical index handed out before the
// change is not reused for a different cell.
void TItemViewAccessible::Sync() const {
  QAbstractItemView* view = View();
  QAbstractItemModel* model = view ? view->model() : nullptr;
  if (!watcher_ || model != model_) {
    Watch(model);
    ++changes_;
  }
  // The list of the row tree counts its lay-outs, which also follow the
  // rows opened or closed all at once.
  const auto* rows = qobject_cast<const TRowTreeView*>(view);
  const uint64_t viewChanges = rows ? rows->ShownRowsChanges() : 0;
  if (changes_ == synced_ && viewChanges == viewSynced_) return;
  synced_ = changes_;
  viewSynced_ = viewChanges;
  shown_.clear();
  shownBuilt_ = false;
  // children_ is emptied before the deletions, so it never holds an id that has already been
  // deleted.
  const QHash<int, QAccessible::Id> children = std::exchange(children_, {});
  for (const QAccessible::Id id : children) QAccessible::deleteAccessibleInterface(id);
}

// headerRows and headerColumns are each 0 or 1; columns is the model's column count under the
// root.
TItemViewAccessible::TShape TItemViewAccessible::Shape() const {
  TShape shape;
  QAbstractItemView* view = View();
  if (!view || !view->model()) return shape;
  shape.headerRows = HeaderOf(view, Qt::Horizontal) ? 1 : 0;
  shape.headerColumns = HeaderOf(view, Qt::Vertical) ? 1 : 0;
  shape.columns = view->model()->columnCount(view->rootIndex());
  return shape;
}

// For each level the walk keeps the parent and the next row to look at. A hidden row is skipped
// together with everything under it, and a row's children are visited only while that row is
// expanded. For example, top rows A and B, with A expanded over A1 and A2, give shown_ = A, A1,
// A2, B.
void TItemViewAccessible::BuildShownRows() const {
  shownBuilt_ = true;
  shown_.clear();
  QTreeView* tree = TreeOf(View());
  QAbstractItemModel* model = tree ? tree->model() : nullptr;
  if (!model) return;
  // Depth first, each row before the rows under it, as the tree shows them.
  std::vector<std::pair<QModelIndex, int>> stack{{tree->rootIndex(), 0}};
  while (!stack.empty()) {
    auto& [parent, next] = stack.back();
    if (next >= model->rowCount(parent)) {
      stack.pop_back();
      continue;
    }
    const int row = next++;
    if (tree->isRowHidden(row, parent)) continue;
    const QModelIndex index = model->index(row, 0, parent);
    shown_.push_back(index);
    if (model->rowCount(index) > 0 && tree->isExpanded(index)) stack.emplace_back(index, 0);
  }
}

// In a flat view every row of the root counts. A tree counts only its shown rows, which are
// rebuilt on the first need after a Sync.
int TItemViewAccessible::Rows() const {
  QAbstractItemView* view = View();
  if (!view || !view->model()) return 0;
  if (!TreeOf(view)) return view->model()->rowCount(view->rootIndex());
  if (!shownBuilt_) BuildShownRows();
  return int(shown_.size());
}

// Maps an accessible row to the column-0 index of its model row; a row out of range gives an
// invalid index.
QModelIndex TItemViewAccessible::RowIndex(int row) const {
  if (row < 0 || row >= Rows()) return {};
  QAbstractItemView* view = View();
  if (!TreeOf(view)) return view->model()->index(row, 0, view->rootIndex());
  return shown_[size_t(row)];
}

// Gives -1 for an invalid index, for an index not directly under the root in a flat view, or for a
// row that is not shown (hidden or in a collapsed branch). In a tree the search is binary over the
// depth-first list. With shown paths {0}, {0,0}, {0,1} and {1}, the path {0,1} lands on row 2.
int TItemViewAccessible::RowOf(const QModelIndex& index) const {
  QAbstractItemView* view = View();
  if (!view || !index.isValid() || Rows() == 0) return -1;
  const QModelIndex root = view->rootIndex();
  if (!TreeOf(view)) return index.parent() == root ? index.row() : -1;
  // The rows shown are in depth-first order: found by their paths.
  const QModelIndex first = index.siblingAtColumn(0);
  const std::vector<int> path = PathOf(first, root);
  const auto found =
      std::lower_bound(shown_.begin(), shown_.end(), path,
                       [&root](const QModelIndex& shown, const std::vector<int>& wanted) {
                         return PathOf(shown, root) < wanted;
                       });
  // lower_bound stops at the first shown row not ordered before the path; that is the wanted row
  // only when it is the same index.
  if (found == shown_.end() || *found != first) return -1;
  return int(found - shown_.begin());
}

// If TShape's Width is 3, with one header row and no header column, the cell in row 2, column 1 is
// child (2 + 1) * 3 + 1 + 0 = 10.
int TItemViewAccessible::LogicalIndex(const QModelIndex& index) const {
  const int row = RowOf(index);
  if (row < 0) return -1;
  const TShape shape = Shape();
  return (row + shape.headerRows) * shape.Width() + index.column() + shape.headerColumns;
}

// Header rows plus shown rows, each one Width children wide.
int TItemViewAccessible::childCount() const {
  Sync();
  const int rows = Rows();
  const TShape shape = Shape();
  return (rows + shape.headerRows) * shape.Width();
}

QAccessibleInterface* TItemViewAccessible::child(int index) const {
  Sync();
  return Child(index);
}

// Decodes a logical index into a row and a column, then makes and caches the child. With Width 3,
// one header row and no header column, child 10 gives row 10 / 3 - 1 = 2 and column 10 % 3 - 0 =
// 1. A negative column is the header column, with the row as its section, and a row of -1 there
// too is the corner. A negative row with a real column is that column's header. Unlike child, this
// does not Sync: a Sync here could delete the very cell that asked through HeaderCell.
QAccessibleInterface* TItemViewAccessible::Child(int index) const {
  QAbstractItemView* view = View();
  const TShape shape = Shape();
  if (!view || index < 0 || shape.Width() <= 0) return nullptr;
  if (const auto found = children_.constFind(index); found != children_.constEnd()) {
    return QAccessible::accessibleInterface(*found);
  }
  int row = index / shape.Width() - shape.headerRows;
  const int column = index % shape.Width() - shape.headerColumns;
  QAccessibleInterface* made = nullptr;
  if (column < 0) {
    made = new THeaderAccessible(view, row, Qt::Vertical);
  } else if (row < 0) {
    made = new THeaderAccessible(view, column, Qt::Horizontal);
  } else {
    const QModelIndex first = RowIndex(row);
    // A row past the shown rows makes no child and caches nothing.
    if (!first.isValid()) return nullptr;
    made = new TCellAccessible(view, first.siblingAtColumn(column), row);
  }
  // The id is kept so that Sync and the destructor can delete the interface later.
  const QAccessible::Id id = QAccessible::registerAccessibleInterface(made);
  children_.insert(index, id);
  return made;
}

// Only cached children are found; a child dropped by a Sync gives -1.
int TItemViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
  Sync();
  for (auto it = children_.constBegin(); it != children_.constEnd(); ++it) {
    if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
  }
  return -1;
}

// The screen point is mapped into the viewport. A point over no cell gives an invalid index, and
// so no child.
QAccessibleInterface* TItemViewAccessible::childAt(int x, int y) const {
  Sync();
  QAbstractItemView* view = View();
  if (!view) return nullptr;
  const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
  const int logical = LogicalIndex(index);
  return logical < 0 ? nullptr : child(logical);
}

// The view's current index as a cell child; none when there is no current index or it lies in a
// row that is not shown.
QAccessibleInterface* TItemViewAccessible::focusChild() const {
  Sync();
  QAbstractItemView* view = View();
  if (!view) return nullptr;
  const int logical = LogicalIndex(view->currentIndex());
  return logical < 0 ? nullptr : child(logical);
}

// Column headers sit in the first row of children, after any header column; a row header is the
// first child of its row.
QAccessibleInterface* TItemViewAccessible::HeaderCell(Qt::Orientation orientation,
                                                      int section) const {
  QAbstractItemView* view = View();
  const TShape shape = Shape();
  if (!view || section < 0 || !HeaderOf(view, orientation)) return nullptr;
  if (orientation == Qt::Horizontal) {
    return section < shape.columns ? Child(section + shape.headerColumns) : nullptr;
  }
  return Child((section + shape.headerRows) * shape.Width());
}

// Adds the table interface to those QAccessibleWidget offers.
void* TItemViewAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// Rows and columns here are counted without headers; the header offsets are added to reach the
// child.
QAccessibleInterface* TItemViewAccessible::cellAt(int row, int column) const {
  Sync();
  const TShape shape = Shape();
  if (row < 0 || row >= Rows() || column < 0 || column >= shape.columns) return nullptr;
  return child((row + shape.headerRows) * shape.Width() + column + shape.headerColumns);
}

int TItemViewAccessible::selectedCellCount() const { return int(selectedCells().size()); }

// Each selected model index becomes its cell child; indexes in rows that are not shown are left
// out.
QList<QAccessibleInterface*> TItemViewAccessible::selectedCells() const {
  Sync();
  QList<QAccessibleInterface*> cells;
  QAbstractItemView* view = View();
  if (!view || !view->selectionModel()) return cells;
  const QModelIndexList selected = view->selectionModel()->selectedIndexes();
  for (const QModelIndex& index : selected) {
    const int logical = LogicalIndex(index);
    if (logical >= 0) cells << child(logical);
  }
  return cells;
}

// Column descriptions are the horizontal header texts; row descriptions are given only for tables.
QString TItemViewAccessible::columnDescription(int column) const {
  QAbstractItemView* view = View();
  if (!view || !view->model()) return QString();
  return view->model()->headerData(column, Qt::Horizontal).toString();
}

QString TItemViewAccessible::rowDescription(int row) const {
  QAbstractItemView* view = View();
  if (!view || !view->model() || !TableOf(view)) return QString();
  return view->model()->headerData(row, Qt::Vertical).toString();
}

int TItemViewAccessible::selectedColumnCount() const { return int(selectedColumns().size()); }

int TItemViewAccessible::selectedRowCount() const { return int(selectedRows().size()); }

int TItemViewAccessible::columnCount() const { return Shape().columns; }

int TItemViewAccessible::rowCount() const {
  Sync();
  return Rows();
}

// Columns in which every row is selected, as the selection model reports them; no Sync is needed
// because no row mapping is used.
QList<int> TItemViewAccessible::selectedColumns() const {
  QList<int> columns;
  QAbstractItemView* view = View();
  if (!view || !view->selectionModel()) return columns;
  for (const QModelIndex& index : view->selectionModel()->selectedColumns()) {
    columns << index.column();
  }
  return columns;
}

// Rows in which every column is selected, as accessible row numbers in ascending order; rows that
// are not shown are dropped.
QList<int> TItemViewAccessible::selectedRows() const {
  Sync();
  QList<int> rows;
  QAbstractItemView* view = View();
  if (!view || !view->selectionModel()) return rows;
  for (const QModelIndex& index : view->selectionModel()->selectedRows()) {
    const int row = RowOf(index);
    if (row >= 0) rows << row;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

bool TItemViewAccessible::isColumnSelected(int column) const {
  QAbstractItemView* view = View();
  return view && view->selectionModel() &&
         view->selectionModel()->isColumnSelected(column, view->rootIndex());
}

// The accessible row is turned back into its model row and parent before the selection model is
// asked.
bool TItemViewAccessible::isRowSelected(int row) const {
  Sync();
  QAbstractItemView* view = View();
  const QModelIndex index = RowIndex(row);
  return index.isValid() && view->selectionModel() &&
         view->selectionModel()->isRowSelected(index.row(), index.parent());
}

// Refused when the view selects whole columns or allows no selection. A single selection is
// cleared first, so the new row replaces the old one.
bool TItemViewAccessible::selectRow(int row) {
  Sync();
  QAbstractItemView* view = View();
  const QModelIndex index = RowIndex(row);
  if (!index.isValid() || view->selectionBehavior() == QAbstractItemView::SelectColumns ||
      view->selectionMode() == QAbstractItemView::NoSelection || !view->selectionModel()) {
    return false;
  }
  if (view->selectionMode() == QAbstractItemView::SingleSelection) view->clearSelection();
  view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  return true;
}

// The column is selected through the first shown row's index with the Columns flag, which takes
// the whole column. It fails when there are no rows.
bool TItemViewAccessible::selectColumn(int column) {
  Sync();
  QAbstractItemView* view = View();
  const QModelIndex first = RowIndex(0);
  if (!first.isValid() || column < 0 || column >= columnCount() ||
      view->selectionBehavior() == QAbstractItemView::SelectRows ||
      view->selectionMode() == QAbstractItemView::NoSelection || !view->selectionModel()) {
    return false;
  }
  if (view->selectionMode() == QAbstractItemView::SingleSelection) view->clearSelection();
  view->selectionModel()->select(first.siblingAtColumn(column),
                                 QItemSelectionModel::Select | QItemSelectionModel::Columns);
  return true;
}

// As in SetSelected, the only selected row of a single or contiguous selection is not unselected.
bool TItemViewAccessible::unselectRow(int row) {
  Sync();
  QAbstractItemView* view = View();
  const QModelIndex index = RowIndex(row);
  if (!index.isValid() || !view->selectionModel()) return false;
  const QAbstractItemView::SelectionMode mode = view->selectionMode();
  if ((mode == QAbstractItemView::SingleSelection ||
       mode == QAbstractItemView::ContiguousSelection) &&
      selectedRowCount() <= 1) {
    return false;
  }
  view->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
  return true;
}

// The same rule holds for columns: the last selected column of a single or contiguous selection
// stays selected.
bool TItemViewAccessible::unselectColumn(int column) {
  Sync();
  QAbstractItemView* view = View();
  const QModelIndex first = RowIndex(0);
  if (!first.isValid() || column < 0 || column >= columnCount() || !view->selectionModel()) {
    return false;
  }
  const QAbstractItemView::SelectionMode mode = view->selectionMode();
  if ((mode == QAbstractItemView::SingleSelection ||
       mode == QAbstractItemView::ContiguousSelection) &&
      selectedColumnCount() <= 1) {
    return false;
  }
  view->selectionModel()->select(first.siblingAtColumn(column),
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
  return true;
}

// Qt reports model changes here as well; every kind except a plain data change counts toward the
// next Sync.
void TItemViewAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
  if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) ++changes_;
}

// The static's initializer runs once, so the factory is installed only on the first call, however
// many views are marked.
void TItemViewAccessible::Install() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

// The property is set before the query below, so the interface made there comes from Factory.
void AnswerTicks(QAbstractItemView* view) {
  TItemViewAccessible::Install();
  view->setProperty(kAnswerTicks, true);
  // Qt keeps the interface it made for a view for the view's life, without
  // asking the factories again, and makes one early: while a screen reader
  // runs, for the events a view sends as it is made (QAbstractItemView::reset,
  // when it is given a model), and for any widget as it is shown. Such an
  // interface is let go of (with the cells it made), so that the next
  // question makes this one; if there was none, this one is made now, as it
  // would be at the view's first showing anyway.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(view);
  // An interface that is already a TItemViewAccessible is kept, so marking a view twice does not
  // throw away its cached cells.
  if (made && !dynamic_cast<TItemViewAccessible*>(made)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace VTUtils
