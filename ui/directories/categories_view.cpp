/*
 * Shows a TCategoryTree's rows. For each cell, the delegate builds a TCategoryCellPaint from the
 * node's data and hands it to DrawCategoryCell through a painter canvas, so the screen uses the
 * same drawing code the tests check. Drag permission and type-ahead text also come from the same
 * logic object.
 */
#include "ui/directories/categories_view.h"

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
    // Rows without data are not painted at all.
    if (!data) return;
    TCategoryCellPaint cell;
    const QRect& r = option.rect;
    // Widened 4 pixels to the left, as TCategoryCellPaint expects. QRect's right() and bottom()
    // are the last pixels inside the cell, so +1 gives edges one past it.
    cell.rect = {r.left() - 4, r.top(), r.right() + 1, r.bottom() + 1};
    cell.column = index.column();
    cell.selected = option.state.testFlag(QStyle::State_Selected);
    cell.iconWidth = kIconSize;
    if (cell.column == 0) {
      // An icon index of 0 or below draws no icon.
      if (data->icon > 0) {
        cell.icon = CategoryIcon(data->icon).pixmap(kIconSize, kIconSize).toImage();
      }
      // The marker is two thirds of the icon size, 16 pixels for 24.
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

}  // namespace

TCategoriesView::TCategoriesView(TCategoryTree& logic, QWidget* parent)
    : TDragTreeView(logic.Rows(), parent), logic_(logic) {
  setItemDelegate(new TCategoryRowDelegate(logic, this));
  setSortingEnabled(false);
  setExpandsOnDoubleClick(false);
  header()->setStretchLastSection(true);
  header()->setSectionsClickable(false);
  // Only rows the logic allows can start a drag.
  canDrag = [this](const VTNode* node) { return logic_.CanDrag(node); };
}

QString TCategoriesView::SearchTextOf(const VTNode& node) const {
  const TCategoryNodeData* data = logic_.Data(node);
  // A row without data offers empty text and so never matches.
  return data ? data->name : QString();
}
