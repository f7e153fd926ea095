/*
 * A tree view over a row tree that moves rows by dragging within itself. A left press on a row the
 * canDrag callback allows arms a drag, and moving far enough starts it. The enter, move and drop
 * events accept it only when it came from this same view and canDrop allows the row under the
 * cursor. The drop callback then receives that row, or null below the rows.
 */
#include "ui/directories/drag_tree_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include "ui/common/row_tree_model.h"

using VTUtils::VTNode;

const char* const TDragTreeView::kMimeType = "application/x-orvella-tree-rows";

TDragTreeView::TDragTreeView(VTUtils::VTRowTree& rows, QWidget* parent)
    : VTUtils::TRowTreeView(rows, parent) {
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // The delay is in milliseconds: a drag resting on a closed row opens it after 700 ms.
  setAutoExpandDelay(700);
}

VTNode* TDragTreeView::NodeAt(const QPoint& point) const {
  return VTUtils::TRowTreeModel::NodeOf(indexAt(point));
}

std::unique_ptr<QMimeData> TDragTreeView::DragData() const {
  auto data = std::make_unique<QMimeData>();
  // The payload is this view's address as decimal text; FromHere compares it, so a drag from
  // another view, which has another address, is refused.
  data->setData(kMimeType, QByteArray::number(reinterpret_cast<quintptr>(this)));
  return data;
}

bool TDragTreeView::FromHere(const QMimeData* data) const {
  return data && data->data(kMimeType) == QByteArray::number(reinterpret_cast<quintptr>(this));
}

bool TDragTreeView::Accepts(const QMimeData* data, const QPoint& point) const {
  // Without a canDrop callback every drop is refused.
  return FromHere(data) && canDrop && canDrop(NodeAt(point));
}

void TDragTreeView::drawBranches(QPainter* painter, const QRect& rect,
                                 const QModelIndex& index) const {
  // Paints the branch area with the background and draws only the expand indicator in the last
  // indentation column, so no branch lines link the rows.
  painter->fillRect(rect, viewport()->palette().brush(viewport()->backgroundRole()));
  if (!model()->hasChildren(index)) return;
  QStyleOption option;
  option.initFrom(this);
  option.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
  option.state = QStyle::State_Item | QStyle::State_Children;
  if (isExpanded(index)) option.state |= QStyle::State_Open;
  style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
}

void TDragTreeView::mousePressEvent(QMouseEvent* event) {
  VTUtils::TRowTreeView::mousePressEvent(event);
  pressed_ = event->position().toPoint();
  // The base class handles the press first, so selection and focus follow it; only a left press on
  // a row canDrag allows arms a drag.
  mayDrag_ = event->button() == Qt::LeftButton && canDrag && canDrag(NodeAt(pressed_));
}

void TDragTreeView::mouseMoveEvent(QMouseEvent* event) {
  // The drag starts once the Manhattan distance from the press reaches the platform's drag
  // distance; smaller moves go to the base class.
  if (mayDrag_ && event->buttons().testFlag(Qt::LeftButton) &&
      (event->position().toPoint() - pressed_).manhattanLength() >=
          QApplication::startDragDistance()) {
    // Cleared first, so one press starts at most one drag.
    mayDrag_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData().release());
    // exec runs its own event loop until the drag ends.
    drag->exec(Qt::MoveAction);
    return;
  }
  VTUtils::TRowTreeView::mouseMoveEvent(event);
}

void TDragTreeView::dragEnterEvent(QDragEnterEvent* event) {
  // Accepting here makes the view go on to receive move and drop events for this drag.
  if (FromHere(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void TDragTreeView::dragMoveEvent(QDragMoveEvent* event) {
  // The base class opens a row the drag rests on and scrolls at the edges.
  VTUtils::TRowTreeView::dragMoveEvent(event);
  if (Accepts(event->mimeData(), event->position().toPoint())) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void TDragTreeView::dropEvent(QDropEvent* event) {
  const QPoint point = event->position().toPoint();
  // Checked again, since the row under the cursor at release decides.
  if (!Accepts(event->mimeData(), point)) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  // The drop callback is optional; without it an accepted drop changes nothing.
  if (drop) drop(NodeAt(point));
}
