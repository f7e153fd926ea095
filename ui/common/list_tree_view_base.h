#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <functional>

#include "ui/common/row_tree_view.h"

class QMimeData;

namespace VTUtils {

// The list view of a page whose rows the user drags onto other rows of the
// same list: the shared list view with rows of their own heights, dragging
// the selection (a private drag type with the view's own token: the drop
// reads the selection, the view moves no rows, a drop from any other view or
// program is refused), a press on a selected row that keeps the selection,
// and the header's right click and dragged columns, which the page turns
// into its column settings.
class TListTreeViewBase : public TRowTreeView {
  Q_OBJECT

 public:
  // dragMimeType names the drags of this kind of list; it must outlive the
  // view (a string literal).
  TListTreeViewBase(VTRowTree& tree, const char* dragMimeType, QWidget* parent = nullptr);

  // The frame's answer whether the selection may be dragged.
  std::function<bool()> CanStartDrag;

  // What a drag of this view carries: its own token.
  QMimeData* DragData() const;
  bool IsOwnDrag(const QMimeData* data) const;

 signals:
  // A drop of this view's rows on a row (null: below the rows).
  void RowsDropped(VTUtils::VTNode* underDrop);
  void HeaderRightClicked();
  // The user dragged a header column to another place: the column numbers
  // of every header column in their new order.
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

  // Where the held press began, for a press a subclass takes itself.
  void RecordPress(const QPoint& at, bool onRow);
  // Whether the held press may start a drag.
  virtual bool PressMayDrag() const { return true; }

 private:
  void SectionMoved(int logical, int oldVisual, int newVisual);

  const char* dragMimeType_;
  QByteArray token_;
  QPoint pressAt_;
  bool pressOnRow_ = false;
  bool restoringHeader_ = false;
};

}  // namespace VTUtils
