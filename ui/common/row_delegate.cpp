/*
 * Paints each list cell by handing its row to DrawRow on a canvas that wraps the Qt painter, and
 * sizes rows from a per-row hook, a fixed height or the font. The painter is saved and restored
 * around each draw, so any canvas state DrawRow leaves behind does not reach the next cell.
 */
#include "ui/common/row_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/common/print_canvas.h"
#include "ui/common/row_drawing.h"
#include "ui/common/row_tree_model.h"

namespace VTUtils {

namespace {

constexpr int kLeastRowHeight = 22;  // a progress bar and its frame

}  // namespace

TRowDelegate::TRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const VTNode* node = TRowTreeModel::NodeOf(index);
  // An index without a node paints nothing and is not counted in PaintedCells.
  if (!node) return;
  ++paintedCells_;
  TCellPaint cell;
  const QRect& rect = option.rect;
  // The cell starts kTextMargin pixels right of the option rect but keeps its right edge, so the
  // margin narrows the cell rather than shifting it.
  cell.rect = {rect.left() + kTextMargin, rect.top(), rect.left() + rect.width(),
               rect.top() + rect.height()};
  cell.column = index.column();
  cell.selected = option.state.testFlag(QStyle::State_Selected);
  painter->save();
  TPainterCanvas canvas(*painter, option.font);
  DrawRow(canvas, node->Row, cell);
  painter->restore();
}

bool TRowDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                               const QModelIndex&) {
  return false;
}

int TRowDelegate::RowHeight(const QFont& font) const {
  if (rowHeight_ > 0) return rowHeight_;
  // Font height plus 6, but never under 22: for example, a 13-pixel font gives 19, which is raised
  // to 22.
  return std::max(kLeastRowHeight, QFontMetrics(font).height() + 6);
}

QSize TRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The hook is asked first, with a null node for an index that has none; only a positive answer
  // overrides RowHeight.
  const int own = heightOf_ ? heightOf_(TRowTreeModel::NodeOf(index)) : 0;
  return QSize(option.rect.width(), own > 0 ? own : RowHeight(option.font));
}

}  // namespace VTUtils
