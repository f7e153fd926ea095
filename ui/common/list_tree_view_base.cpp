/*
 * Turns the shared row tree view into a list whose selected rows can be dragged onto other rows of
 * the same view. A press records where it began and whether it hit a row; selectionCommand keeps
 * an existing selection on a plain press, mouseMoveEvent starts a move drag that carries the
 * view's token once the pointer has travelled the start-drag distance, and mouseReleaseEvent
 * narrows the selection to the clicked row when no drag happened. The drag events take only data
 * that carries that token, and a drop only emits RowsDropped. A header move is undone at once and
 * reported as the new order of column tags.
 */
#include "ui/common/list_tree_view_base.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QUuid>

#include "ui/common/row_tree_model.h"

namespace VTUtils {

// Each view makes a fresh UUID as its token, so IsOwnDrag refuses drags from other views of the
// same kind of list.
TListTreeViewBase::TListTreeViewBase(VTRowTree& tree, const char* dragMimeType, QWidget* parent)
    : TRowTreeView(tree, parent),
      dragMimeType_(dragMimeType),
      token_(QUuid::createUuid().toByteArray()) {
  setUniformRowHeights(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // A drag that rests on a collapsed row for 500 milliseconds opens it.
  setAutoExpandDelay(500);
  setContextMenuPolicy(Qt::CustomContextMenu);
  header()->setSectionsMovable(true);
  header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint&) { emit HeaderRightClicked(); });
  connect(header(), &QHeaderView::sectionMoved, this, &TListTreeViewBase::SectionMoved);
}

QMimeData* TListTreeViewBase::DragData() const {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(dragMimeType_), token_);
  return data;
}

bool TListTreeViewBase::IsOwnDrag(const QMimeData* data) const {
  return data && data->data(QString::fromLatin1(dragMimeType_)) == token_;
}

void TListTreeViewBase::RecordPress(const QPoint& at, bool onRow) {
  pressAt_ = at;
  pressOnRow_ = onRow;
}

void TListTreeViewBase::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // NodeOf gives null for a press below the rows, and such a press never starts a drag.
  RecordPress(at, TRowTreeModel::NodeOf(indexAt(at)) != nullptr);
  TRowTreeView::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags TListTreeViewBase::selectionCommand(const QModelIndex& index,
                                                                        const QEvent* event) const {
  // A press on a selected row keeps the selection, so the selected rows can
  // be dragged together (or get the row menu); a left release selects the
  // row alone.
  if (event && event->type() == QEvent::MouseButtonPress && index.isValid() &&
      selectionModel()->isSelected(index) &&
      static_cast<const QMouseEvent*>(event)->modifiers() == Qt::NoModifier) {
    // The press then changes nothing; mouseReleaseEvent narrows the selection if the press turns
    // out to be a plain click.
    return QItemSelectionModel::NoUpdate;
  }
  return TRowTreeView::selectionCommand(index, event);
}

void TListTreeViewBase::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Both the left and the right button may drag; a CanStartDrag that is not set counts as a
  // refusal.
  if (pressOnRow_ && PressMayDrag() && (event->buttons() & (Qt::LeftButton | Qt::RightButton)) &&
      (at - pressAt_).manhattanLength() >= QApplication::startDragDistance() && CanStartDrag &&
      CanStartDrag()) {
    // Cleared before exec, which runs until the drop, so no further move of the same press starts
    // a second drag.
    pressOnRow_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->exec(Qt::MoveAction);
    return;
  }
  TRowTreeView::mouseMoveEvent(event);
}

void TListTreeViewBase::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  VTNode* node = TRowTreeModel::NodeOf(index);
  // Only an unmodified left click that stayed within the drag distance on a row that is already
  // selected selects that row alone.
  if (pressOnRow_ && node && IsSelected(*node) && event->modifiers() == Qt::NoModifier &&
      (at - pressAt_).manhattanLength() < QApplication::startDragDistance() &&
      event->button() == Qt::LeftButton) {
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The row becomes the current one without the selection being changed again.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  pressOnRow_ = false;
  TRowTreeView::mouseReleaseEvent(event);
}

void TListTreeViewBase::dragEnterEvent(QDragEnterEvent* event) {
  if (!IsOwnDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TListTreeViewBase::dragMoveEvent(QDragMoveEvent* event) {
  if (!IsOwnDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  // The base opens a collapsed row the drag rests on and scrolls near the
  // edges; whether it would take the drop does not matter here.
  TRowTreeView::dragMoveEvent(event);
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TListTreeViewBase::dropEvent(QDropEvent* event) {
  if (!IsOwnDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  // The base dropEvent is not called, so the view's drag state is reset here.
  setState(NoState);
  // The node is null when the drop lands below the rows.
  emit RowsDropped(TRowTreeModel::NodeOf(indexAt(event->position().toPoint())));
}

void TListTreeViewBase::SectionMoved(int, int, int) {
  // moveSection below emits sectionMoved again; those calls are ignored.
  if (restoringHeader_) return;
  QHeaderView* view = header();
  const auto& columns = Tree().Header().Columns();
  QList<int32_t> tags;
  const int visible = Tree().Header().VisibleCount();
  for (int visual = 0; visual < view->count(); ++visual) {
    const int logical = view->logicalIndex(visual);
    // Logical sections are the visible header columns in header order. For example, with three
    // visible columns shown in the logical order 2, 0, 1, the tags are those of columns 2, 0 and
    // 1, followed by the hidden columns' tags.
    if (logical >= 0 && logical < visible) tags << columns[size_t(logical)].Tag;
  }
  // The hidden columns, which the view does not hold, keep their places
  // after the visible ones.
  for (size_t i = size_t(visible); i < columns.size(); ++i) tags << columns[i].Tag;
  // The header is built again from the settings: its sections go back to
  // their places first.
  restoringHeader_ = true;
  // Each logical section is moved back to the visual place of the same number, so the view matches
  // the header until it is rebuilt from the tags.
  for (int logical = 0; logical < view->count(); ++logical) {
    if (view->visualIndex(logical) != logical)
      view->moveSection(view->visualIndex(logical), logical);
  }
  restoringHeader_ = false;
  // Emitted only after the sections are back, so a handler that rebuilds the header starts from
  // the unmoved order.
  emit ColumnDragged(tags);
}

}  // namespace VTUtils
