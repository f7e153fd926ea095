#pragma once

#include <QStyledItemDelegate>
#include <functional>

#include "ui/directories/drag_tree_view.h"

class QLabel;

// The tree view of the two account trees: no header, rows 44 pixels high
// painted by the owner, a hint per row drawn by the owner, and (in the
// accounts window) accounts dragged onto groups (TDragTreeView).
class TAccountsView : public TDragTreeView {
  Q_OBJECT

 public:
  // Paints one row; the node's whole row is the option's rectangle.
  using TPaint =
      std::function<void(QPainter&, const QStyleOptionViewItem&, const VTUtils::VTNode&)>;
  // The hint of a row: its size and how it is painted; an empty size: none.
  using THintSize = std::function<QSize(const VTUtils::VTNode&)>;
  using THintPaint = std::function<void(QPainter&, const QRect&, const VTUtils::VTNode&)>;

  TAccountsView(VTUtils::VTRowTree& rows, TPaint paint, QWidget* parent);

  void SetHint(THintSize size, THintPaint paint);
  // Shows the hint of the row under a viewport point (tests; the view does
  // it on the tool tip event); false when the row has none.
  bool ShowHintAt(const QPoint& point);
  QWidget* HintWindow() const { return hint_; }

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  THintSize hintSize_;
  THintPaint hintPaint_;
  QWidget* hint_ = nullptr;
};
