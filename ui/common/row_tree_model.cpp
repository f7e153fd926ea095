#include "ui/common/row_tree_model.h"

#include "ui/common/row_drawing.h"

namespace VTUtils {

TRowTreeModel::TRowTreeModel(VTRowTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {
  tree_.SetObserver(this);
}

TRowTreeModel::~TRowTreeModel() { tree_.SetObserver(nullptr); }

VTNode* TRowTreeModel::NodeOf(const QModelIndex& index) {
  return index.isValid() ? static_cast<VTNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TRowTreeModel::IndexOf(const VTNode* node, int column) const {
  if (!node || node->IsRoot()) return {};
  const VTNode* parent = node->Parent();
  if (node->Index() >= parent->PublishedChildCount()) return {};
  return createIndex(node->Index(), column, const_cast<VTNode*>(node));
}

QModelIndex TRowTreeModel::ParentIndex(const VTNode& parent) const { return IndexOf(&parent); }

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
  if (parent.isValid() && parent.column() != 0) return {};
  const VTNode* node = parent.isValid() ? NodeOf(parent) : &tree_.Root();
  if (row >= node->PublishedChildCount()) return {};
  return createIndex(row, column, &node->Child(row));
}

QModelIndex TRowTreeModel::parent(const QModelIndex& child) const {
  const VTNode* node = NodeOf(child);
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
  return ColumnsFor(tree_.Header().Count());
}

bool TRowTreeModel::hasChildren(const QModelIndex& parent) const {
  // A view lays out its rows by asking each in turn whether it has children:
  // the row a few below is fetched meanwhile.
  if (parent.isValid() && parent.column() == 0) NodeOf(parent)->FetchSibling(parent.row() + 8);
  return rowCount(parent) > 0;
}

QVariant TRowTreeModel::data(const QModelIndex& index, int role) const {
  const VTColumn* cell = CellOf(index);
  if (!cell) return {};
  switch (role) {
    case Qt::AccessibleTextRole:
      if (accessibleText_) {
        const QString text = accessibleText_(*NodeOf(index), index.column());
        if (!text.isEmpty()) return text;
      }
      [[fallthrough]];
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

QVariant TRowTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const auto& columns = tree_.Header().Columns();
  if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= columns.size()) {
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
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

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
  if (!parent.IsRoot() && !parentIndex.isValid()) return;
  const int lastColumn = columnCount() - 1;
  emit dataChanged(index(first, 0, parentIndex), index(last, lastColumn, parentIndex));
}

void TRowTreeModel::BeginHeaderChange(int oldCount, int newCount) {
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
  emit headerDataChanged(Qt::Horizontal, 0, to - 1);
  if (tree_.Root().PublishedChildCount() > 0) {
    emit dataChanged(index(0, 0), index(tree_.Root().PublishedChildCount() - 1, to - 1));
  }
  emit HeaderSetUp();
}

}  // namespace VTUtils
