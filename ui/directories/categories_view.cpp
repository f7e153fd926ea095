#include "ui/directories/categories_view.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/common/category_icons.h"
#include "ui/common/row_tree_model.h"
#include "ui/directories/category_row_painter.h"
#include "ui/directories/category_tree.h"
#include "ui/directories/directory_icons.h"

using VTUtils::VTNode;

namespace {

constexpr int kRowHeight = 31;
constexpr int kIconSize = 24;

class TCategoryRowDelegate : public QStyledItemDelegate {
 public:
  TCategoryRowDelegate(TCategoryTree& logic, QObject* parent)
      : QStyledItemDelegate(parent), logic_(logic) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
    const TCategoryNodeData* data = node ? logic_.Data(*node) : nullptr;
    if (!data) return;
    TCategoryCellPaint cell;
    const QRect& r = option.rect;
    cell.rect = {r.left() - 4, r.top(), r.right() + 1, r.bottom() + 1};
    cell.column = index.column();
    cell.selected = option.state.testFlag(QStyle::State_Selected);
    cell.iconWidth = kIconSize;
    if (cell.column == 0) {
      if (data->icon > 0) {
        cell.icon = CategoryIcon(data->icon).pixmap(kIconSize, kIconSize).toImage();
      }
      cell.marker = KindMarker(data->parentId, kIconSize * 2 / 3).toImage();
    }
    painter->save();
    painter->setClipRect(r);
    VTUtils::TPainterCanvas canvas(*painter, option.font);
    DrawCategoryCell(canvas, *data, cell);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), kRowHeight);
  }

 private:
  TCategoryTree& logic_;
};

// The rows in display order, every row, the hidden ones too.
void Preorder(VTNode& node, std::vector<VTNode*>& out) {
  std::vector<VTNode*> stack{&node};
  while (!stack.empty()) {
    VTNode* at = stack.back();
    stack.pop_back();
    if (!at->IsRoot()) out.push_back(at);
    for (int i = at->ChildCount() - 1; i >= 0; --i) stack.push_back(&at->Child(i));
  }
}

}  // namespace

TCategoriesView::TCategoriesView(TCategoryTree& logic, QWidget* parent)
    : TDragTreeView(logic.Rows(), parent), logic_(logic) {
  setItemDelegate(new TCategoryRowDelegate(logic, this));
  setSortingEnabled(false);
  setExpandsOnDoubleClick(false);
  header()->setStretchLastSection(true);
  header()->setSectionsClickable(false);
  canDrag = [this](const VTNode* node) { return logic_.CanDrag(node); };
  SetCellWidth([this](const VTNode& node, int column) {
    const TCategoryNodeData* data = logic_.Data(node);
    if (!data) return 0;
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    VTUtils::TPainterCanvas canvas(painter, font());
    return CategoryCellWidth(canvas, *data, column, kIconSize);
  });
}

void TCategoriesView::keyboardSearch(const QString& search) {
  if (search.isEmpty()) return;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - lastKey_ > QApplication::keyboardInputInterval()) typed_.clear();
  lastKey_ = now;
  typed_ += search;
  std::vector<VTNode*> rows;
  Preorder(Tree().Root(), rows);
  if (rows.empty()) return;
  const VTNode* focused = FocusedNode();
  size_t start = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i] == focused) start = typed_.size() > 1 ? i : i + 1;
  }
  for (size_t step = 0; step < rows.size(); ++step) {
    VTNode* row = rows[(start + step) % rows.size()];
    const TCategoryNodeData* data = logic_.Data(*row);
    if (!data) continue;
    const qsizetype length = std::min(data->name.size(), typed_.size());
    if (length > 0 &&
        QStringView(data->name)
                .left(length)
                .compare(QStringView(typed_).left(length), Qt::CaseInsensitive) == 0) {
      SetFocusedNode(row);
      selectionModel()->select(IndexOf(row),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      return;
    }
  }
}
