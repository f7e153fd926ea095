#pragma once

#include <QMimeData>
#include <QPoint>
#include <functional>
#include <memory>

#include "ui/common/row_tree_view.h"

// A list view whose rows the user drags onto other rows of the same view
// (or below them): the directory tree and the accounts window. The owner
// says which rows start a drag, where a drop is accepted (a row, or null
// below the rows) and what a drop does.
//
// A drag carries only the view's identity, so a drag from another view or
// program is refused; tests send drag and drop events with DragData().
class TDragTreeView : public VTUtils::TRowTreeView {
  Q_OBJECT

 public:
  TDragTreeView(VTUtils::VTRowTree& rows, QWidget* parent);

  std::function<bool(const VTUtils::VTNode*)> canDrag;
  std::function<bool(const VTUtils::VTNode*)> canDrop;
  std::function<void(const VTUtils::VTNode*)> drop;

  std::unique_ptr<QMimeData> DragData() const;
  static const char* const kMimeType;

  // The row under a viewport point, or null below the rows.
  VTUtils::VTNode* NodeAt(const QPoint& point) const;

 protected:
  // The expand indicator on the view's background: the rows paint their own
  // selection, and the area left of them is not painted as selected.
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool FromHere(const QMimeData* data) const;
  bool Accepts(const QMimeData* data, const QPoint& point) const;

  QPoint pressed_;
  bool mayDrag_ = false;
};
