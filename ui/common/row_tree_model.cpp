/*
 * The Qt item model over a VTRowTree: it registers itself as the tree's observer for its lifetime
 * and turns the tree's notices into Qt's begin/end insert, remove, layout, column and data
 * signals. A model index carries its VTNode as the internal pointer, and every lookup goes through
 * nodes. Only published children are counted, so rows added inside a batch stay hidden from the
 * view until the tree reports them. Cell data comes from the node's row, checked against the
 * header's column tags. Tick state comes from the optional ticks_ callbacks.
 */
#include "ui/common/row_tree_model.h"

#include <QStringList>

#include "ui/common/image_list.h"
#include "ui/common/row_drawing.h"

namespace VTUtils {

namespace {

// What a screen reader hears of a cell: its spoken text, or the names of its
// pictures that say something, each once and unless the text says it, then
// its text. A group header's text names the group: its pictures say nothing
// more.
QString SpokenText(const VTRow& row, const VTColumn& cell) {
  // A spoken text set on the cell wins outright.
  if (!cell.SpokenText().isEmpty()) return cell.SpokenText();
  // Progress cells speak their percentage, just as they display it.
  const QString text = cell.Type == ctProgress ? PercentText(cell.Value) : cell.Text;
  if (!cell.Images || cell.Icons.empty() || row.RowKind == rkGroup) return text;
  QStringList parts;
  for (const uint32_t icon : cell.Icons) {
    const QString name = cell.Images->SpokenName(icon);
    // Skips empty names, repeats and names equal to the text ignoring case: icons named "Paid",
    // "Paid" with text "paid" give "paid" alone, while the same icons with text "Note" give "Paid,
    // Note".
    if (name.isEmpty() || parts.contains(name) || name.compare(text, Qt::CaseInsensitive) == 0) {
      continue;
    }
    parts << name;
  }
  if (parts.isEmpty()) return text;
  // The text goes after the picture names.
  if (!text.isEmpty()) parts << text;
  return parts.join(QStringLiteral(", "));
}

}  // namespace

// The tree holds a single observer pointer, so a second model over the same tree replaces this
// one. The destructor clears it so the tree never calls a destroyed model.
TRowTreeModel::TRowTreeModel(VTRowTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
  tree_.SetObserver(this);
}

TRowTreeModel::~TRowTreeModel() { tree_.SetObserver(nullptr); }

VTNode* TRowTreeModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<VTNode*>(index.internalPointer()) : nullptr;
}

// Invalid for the root and for rows not yet published, so the view is never handed a row it has
// not been told of. Index() may count sibling positions again after a removal.
QModelIndex TRowTreeModel::IndexOf(const VTNode* node, int column) const {
  if (!node || node->IsRoot()) return {};
  const VTNode* parent = node->Parent();
  if (node->Index() >= parent->PublishedChildCount()) return {};
  return createIndex(node->Index(), column, const_cast<VTNode*>(node));
}

QModelIndex TRowTreeModel::ParentIndex(const VTNode& parent) const { return IndexOf(&parent); }

// Null when the row lacks the column, or when its cell's tag differs from the header column at
// that position (the row was built under an earlier header and not yet refreshed). With an empty
// header any cell is accepted.
const VTColumn* TRowTreeModel::CellOf(const QModelIndex& index) const {
  const VTNode* node = NodeOf(index);
  if (!node) return nullptr;
  const auto column = static_cast<size_t>(index.column());
  if (column >= node->Row.Cells.size()) return nullptr;
  const VTColumn& cell = node->Row.Cells[column];
  const auto& header = tree_.Header().Columns();
  if (!header.empty() && (column >= header.size() || header[column].Tag != cell.Tag)) {
    return nullptr;
  }
  return &cell;
}

QModelIndex TRowTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount(parent)) return {};
  // Only column 0 of a row has children.
  if (parent.isValid() && parent.column() != 0) return {};
  const VTNode* node = parent.isValid() ? NodeOf(parent) : &tree_.Root();
  if (row >= node->PublishedChildCount()) return {};
  return createIndex(row, column, &node->Child(row));
}

QModelIndex TRowTreeModel::parent(const QModelIndex& child) const {
  const VTNode* node = NodeOf(child);
  // Top-level rows have the root as parent, which Qt sees as the invalid index.
  if (!node || !node->Parent() || node->Parent()->IsRoot()) return {};
  const VTNode* parent = node->Parent();
  return createIndex(parent->Index(), 0, const_cast<VTNode*>(parent));
}

int TRowTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return tree_.Root().PublishedChildCount();
  if (parent.column() != 0) return 0;
  return NodeOf(parent)->PublishedChildCount();
}

int TRowTreeModel::columnCount(const QModelIndex&) const {
  return ColumnsFor(tree_.Header().VisibleCount());
}

bool TRowTreeModel::hasChildren(const QModelIndex& parent) const {
  // A view lays out its rows by asking each in turn whether it has children:
  // the row a few below is fetched meanwhile.
  if (parent.isValid() && parent.column() == 0) NodeOf(parent)->FetchSibling(parent.row() + 8);
  return rowCount(parent) > 0;
}

std::optional<bool> TRowTreeModel::TickOf(const QModelIndex& index) const {
  const VTNode* node = NodeOf(index);
  if (!node || !ticks_.State) return std::nullopt;
  return ticks_.State(*node, index.column());
}

QVariant TRowTreeModel::data(const QModelIndex& index, int role) const {
  // Ticks are answered before the cell lookup, so a tick shows even where the cell is missing.
  if (role == Qt::CheckStateRole) {
    const std::optional<bool> tick = TickOf(index);
    if (!tick) return {};
    return *tick ? Qt::Checked : Qt::Unchecked;
  }
  const VTColumn* cell = CellOf(index);
  if (!cell) return {};
  switch (role) {
    case Qt::AccessibleTextRole:
      if (accessibleText_) {
        const QString text = accessibleText_(*NodeOf(index), index.column());
        if (!text.isEmpty()) return text;
      }
      return SpokenText(NodeOf(index)->Row, *cell);
    case Qt::DisplayRole:
      return cell->Type == ctProgress ? PercentText(cell->Value) : cell->Text;
    case Qt::AccessibleDescriptionRole:
      if (!cell->HasSubTexts) return {};
      return QStringList{cell->SubText1(), cell->SubText2()}.join(u' ').trimmed();
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::Alignment((cell->RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
      return {};
  }
}

bool TRowTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Returns true for an accepted value even when it equals the current state, and then calls Set
  // only if the state differs. No dataChanged is emitted here; the owner reports the change
  // through TickChanged.
  if (role != Qt::CheckStateRole || !ticks_.Set) return false;
  const std::optional<bool> tick = TickOf(index);
  if (!tick) return false;
  const bool ticked = value.toInt() == Qt::Checked;
  if (ticked != *tick) ticks_.Set(*NodeOf(index), index.column(), ticked);
  return true;
}

void TRowTreeModel::TickChanged(const VTNode& node, int column) {
  const QModelIndex index = IndexOf(&node, column);
  // Nothing is emitted for a row the view has not been told of.
  if (index.isValid()) emit dataChanged(index, index, {Qt::CheckStateRole});
}

QVariant TRowTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const auto& columns = tree_.Header().Columns();
  // Sections past VisibleCount are refused, even if Columns holds more.
  if (orientation != Qt::Horizontal || section < 0 || section >= tree_.Header().VisibleCount()) {
    return {};
  }
  const VTHeaderColumn& column = columns[size_t(section)];
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return column.Caption;
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(
          Qt::Alignment((column.RightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
      return {};
  }
}

Qt::ItemFlags TRowTreeModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (TickOf(index)) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

// The tree reports the reordering back through BeginLayoutChange and EndLayoutChange.
void TRowTreeModel::sort(int column, Qt::SortOrder order) {
  tree_.SetSort(column, order == Qt::AscendingOrder);
  tree_.Sort();
}

void TRowTreeModel::BeginInsertRows(const VTNode& parent, int first, int last) {
  beginInsertRows(ParentIndex(parent), first, last);
}

void TRowTreeModel::EndInsertRows() { endInsertRows(); }

void TRowTreeModel::BeginRemoveRows(const VTNode& parent, int first, int last) {
  beginRemoveRows(ParentIndex(parent), first, last);
}

void TRowTreeModel::EndRemoveRows() { endRemoveRows(); }

void TRowTreeModel::BeginLayoutChange() {
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // Each persistent index is remembered by node and column. Because nodes keep their address,
  // EndLayoutChange can find each one's new position with IndexOf. A node no longer published maps
  // to an invalid index.
  layoutFrom_ = persistentIndexList();
  layoutNodes_.clear();
  layoutNodes_.reserve(size_t(layoutFrom_.size()));
  for (const QModelIndex& index : layoutFrom_) {
    layoutNodes_.emplace_back(NodeOf(index), index.column());
  }
}

void TRowTreeModel::EndLayoutChange() {
  QModelIndexList to;
  to.reserve(layoutFrom_.size());
  for (const auto& [node, column] : layoutNodes_) to.append(IndexOf(node, column));
  changePersistentIndexList(layoutFrom_, to);
  layoutFrom_.clear();
  layoutNodes_.clear();
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TRowTreeModel::RowsChanged(const VTNode& parent, int first, int last) {
  const QModelIndex parentIndex = ParentIndex(parent);
  // A parent the view does not know is skipped. Otherwise the change spans every column of the
  // rows.
  if (!parent.IsRoot() && !parentIndex.isValid()) return;
  const int lastColumn = columnCount() - 1;
  emit dataChanged(index(first, 0, parentIndex), index(last, lastColumn, parentIndex));
}

void TRowTreeModel::BeginHeaderChange(int oldCount, int newCount) {
  // ColumnsFor turns visible header counts into model columns. Equal counts insert and remove
  // nothing.
  const int from = ColumnsFor(oldCount);
  const int to = ColumnsFor(newCount);
  if (to > from) beginInsertColumns({}, from, to - 1);
  if (to < from) beginRemoveColumns({}, to, from - 1);
}

void TRowTreeModel::EndHeaderChange(int oldCount, int newCount) {
  const int from = ColumnsFor(oldCount);
  const int to = ColumnsFor(newCount);
  if (to > from) endInsertColumns();
  if (to < from) endRemoveColumns();
  // All header sections, and the data of the top-level rows, are reported changed so the views
  // read captions and cells again. Child rows are not included in that dataChanged.
  emit headerDataChanged(Qt::Horizontal, 0, to - 1);
  if (tree_.Root().PublishedChildCount() > 0) {
    emit dataChanged(index(0, 0), index(tree_.Root().PublishedChildCount() - 1, to - 1));
  }
  emit HeaderSetUp();
}

}  // namespace VTUtils
