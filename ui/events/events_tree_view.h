#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <functional>

#include "ui/common/row_delegate.h"
#include "ui/common/row_tree_view.h"

class QMimeData;

// The events list's rows as the user sees them: the shared list view with
// the events list's row heights ("Awaiting approval" and "Tasks" 29 pixels,
// other group rows 49 with room above, directory rows 29, entries 27),
// dragging the selection onto a row of the same view (a private drag type:
// the drop reads the selection, the view moves no rows), typing to find a
// row among all rows, also below collapsed ones, and the header's right
// click and dragged columns.
class TEventsTreeView : public VTUtils::TRowTreeView {
  Q_OBJECT

 public:
  explicit TEventsTreeView(VTUtils::VTRowTree& tree, QWidget* parent = nullptr);

  // The frame's answer whether the selection may be dragged.
  std::function<bool()> CanStartDrag;

  static int RowHeightOf(const VTUtils::VTNode* node);

  // What a drag of this view carries: its own token, so a drop from any
  // other view or program is refused.
  QMimeData* DragData() const;
  bool IsOwnDrag(const QMimeData* data) const;
  static const char* const kDragMimeType;

  void keyboardSearch(const QString& search) override;
  // Shows a row: expands the rows above it, focuses and selects it.
  void RevealRow(VTUtils::VTNode* node);

 signals:
  // A drop of this view's rows on a row (null: below the rows).
  void RowsDropped(VTUtils::VTNode* underDrop);
  void HeaderRightClicked();
  // The column numbers of every header column in their new order.
  void ColumnDragged(const QList<int32_t>& columnsInOrder);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void SectionMoved(int logical, int oldVisual, int newVisual);

  QByteArray token_;
  QPoint pressAt_;
  bool pressOnRow_ = false;
  bool restoringHeader_ = false;
  QString typed_;
  QElapsedTimer typedTimer_;
};

// The shared drawing with the events list's row heights.
class TEventsRowDelegate : public VTUtils::TRowDelegate {
  Q_OBJECT

 public:
  using VTUtils::TRowDelegate::TRowDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
