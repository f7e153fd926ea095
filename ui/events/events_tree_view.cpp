#include "ui/events/events_tree_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QUuid>

#include "ui/common/row_tree_model.h"
#include "ui/events/event_commands.h"
#include "ui/events/events_tree_builder.h"

using VTUtils::VTNode;

const char* const TEventsTreeView::kDragMimeType = "application/x-orvella-event-rows";

QSize TEventsRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  return QSize(option.rect.width(),
               TEventsTreeView::RowHeightOf(VTUtils::TRowTreeModel::NodeOf(index)));
}

TEventsTreeView::TEventsTreeView(VTUtils::VTRowTree& tree, QWidget* parent)
    : VTUtils::TRowTreeView(tree, parent), token_(QUuid::createUuid().toByteArray()) {
  setItemDelegate(new TEventsRowDelegate(this));
  setUniformRowHeights(false);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setAutoExpandDelay(500);
  setContextMenuPolicy(Qt::CustomContextMenu);
  header()->setSectionsMovable(true);
  header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint&) { emit HeaderRightClicked(); });
  connect(header(), &QHeaderView::sectionMoved, this, &TEventsTreeView::SectionMoved);
}

int TEventsTreeView::RowHeightOf(const VTNode* node) {
  if (!node || node->IsRoot()) return 27;
  switch (node->Row.RowKind) {
    case VTUtils::rkGroup:
      return node->Row.GroupKind == EventGroup::kAwaitingApproval ||
                     node->Row.GroupKind == EventGroup::kTasks
                 ? 29
                 : 49;
    case VTUtils::rkDirectory:
      return 29;
    default:
      return 27;
  }
}

QMimeData* TEventsTreeView::DragData() const {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(kDragMimeType), token_);
  return data;
}

bool TEventsTreeView::IsOwnDrag(const QMimeData* data) const {
  return data && data->data(QString::fromLatin1(kDragMimeType)) == token_;
}

void TEventsTreeView::keyboardSearch(const QString& search) {
  if (search.isEmpty()) return;
  if (!typedTimer_.isValid() || typedTimer_.elapsed() > QApplication::keyboardInputInterval())
    typed_.clear();
  typedTimer_.start();
  typed_ += search;
  VTNode* found = FindTypedRow(Tree().Root(), FocusedNode(), typed_.size() > 1, typed_);
  if (found) RevealRow(found);
}

void TEventsTreeView::RevealRow(VTNode* node) {
  if (!node || node->IsRoot()) return;
  for (VTNode* up = node->Parent(); up && !up->IsRoot(); up = up->Parent()) expand(IndexOf(up));
  const QModelIndex index = IndexOf(node);
  selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(index);
}

void TEventsTreeView::mousePressEvent(QMouseEvent* event) {
  pressAt_ = event->position().toPoint();
  pressOnRow_ = VTUtils::TRowTreeModel::NodeOf(indexAt(pressAt_)) != nullptr;
  TRowTreeView::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags TEventsTreeView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
  // A press on a selected row keeps the selection, so the selected rows can
  // be dragged together (or get the row menu); a left release selects the
  // row alone.
  if (event && event->type() == QEvent::MouseButtonPress && index.isValid() &&
      selectionModel()->isSelected(index) &&
      static_cast<const QMouseEvent*>(event)->modifiers() == Qt::NoModifier) {
    return QItemSelectionModel::NoUpdate;
  }
  return TRowTreeView::selectionCommand(index, event);
}

void TEventsTreeView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (pressOnRow_ && (event->buttons() & (Qt::LeftButton | Qt::RightButton)) &&
      (at - pressAt_).manhattanLength() >= QApplication::startDragDistance() && CanStartDrag &&
      CanStartDrag()) {
    pressOnRow_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData());
    drag->exec(Qt::MoveAction);
    return;
  }
  TRowTreeView::mouseMoveEvent(event);
}

void TEventsTreeView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  VTNode* node = VTUtils::TRowTreeModel::NodeOf(index);
  if (pressOnRow_ && node && IsSelected(*node) && event->modifiers() == Qt::NoModifier &&
      (at - pressAt_).manhattanLength() < QApplication::startDragDistance() &&
      event->button() == Qt::LeftButton) {
    selectionModel()->select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
  }
  pressOnRow_ = false;
  TRowTreeView::mouseReleaseEvent(event);
}

void TEventsTreeView::dragEnterEvent(QDragEnterEvent* event) {
  if (!IsOwnDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void TEventsTreeView::dragMoveEvent(QDragMoveEvent* event) {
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

void TEventsTreeView::dropEvent(QDropEvent* event) {
  if (!IsOwnDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::MoveAction);
  event->accept();
  setState(NoState);
  emit RowsDropped(VTUtils::TRowTreeModel::NodeOf(indexAt(event->position().toPoint())));
}

void TEventsTreeView::SectionMoved(int, int, int) {
  if (restoringHeader_) return;
  QHeaderView* view = header();
  const auto& columns = Tree().Header().Columns();
  QList<int32_t> tags;
  for (int visual = 0; visual < view->count(); ++visual) {
    const int logical = view->logicalIndex(visual);
    if (logical >= 0 && size_t(logical) < columns.size()) tags << columns[size_t(logical)].Tag;
  }
  // The header is built again from the settings: its sections go back to
  // their places first.
  restoringHeader_ = true;
  for (int logical = 0; logical < view->count(); ++logical) {
    if (view->visualIndex(logical) != logical)
      view->moveSection(view->visualIndex(logical), logical);
  }
  restoringHeader_ = false;
  emit ColumnDragged(tags);
}
