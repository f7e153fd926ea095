#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/common/row_delegate.h"
#include "ui/common/row_tree_view.h"
#include "ui/register/row_hint.h"

class QMimeData;
class TRegisterList;

// The register's rows as the user sees them: the shared list view with the
// register's row heights (group headers 29 pixels, 49 with the gap above all
// but the first; directory rows 29; others 27), reconciliation check boxes,
// dragging selected rows onto another row of the same view, the rich hint of
// a selected transaction row, and the header's right click and dragged
// columns.
class TRegisterTreeView : public VTUtils::TRowTreeView {
  Q_OBJECT

 public:
  TRegisterTreeView(TRegisterList& list, QWidget* parent = nullptr);
  ~TRegisterTreeView() override;

  // The frame's answers: whether the selection may be dragged, the lines
  // of a row's hint (empty: none), and the font sizes of the hint.
  std::function<bool()> CanStartDrag;
  std::function<std::vector<THintLine>(const VTUtils::VTNode& node)> HintLines;

  // The height of a row.
  static int RowHeightOf(const VTUtils::VTNode* node);
  // The check box of a row in column 0, in viewport coordinates; empty for a
  // row without one.
  QRect CheckBoxRect(const VTUtils::VTNode& node) const;

  // What a drag of this view carries: its own token, so a drop from any
  // other view or program is refused.
  QMimeData* DragData() const;
  bool IsOwnDrag(const QMimeData* data) const;
  static const char* const kDragMimeType;

  // The hint window, while shown.
  QWidget* HintWindow() const { return hint_; }
  void HideHint();
  // Shows the hint of the row at a viewport point (as a resting mouse does).
  void ShowHintAt(const QPoint& viewportPoint);

 signals:
  // The user changed a row's check box.
  void CheckToggled(VTUtils::VTNode* node);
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
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ToggleCheck(VTUtils::VTNode* node);
  void SectionMoved(int logical, int oldVisual, int newVisual);

  TRegisterList& list_;
  QByteArray token_;
  QPoint pressAt_;
  bool pressOnRow_ = false;
  bool checkPress_ = false;
  QPointer<QWidget> hint_;
  const VTUtils::VTNode* hintNode_ = nullptr;
  bool restoringHeader_ = false;
};

// Paints the register's rows: the shared drawing, after the check box of a
// row that has one.
class TRegisterRowDelegate : public VTUtils::TRowDelegate {
  Q_OBJECT

 public:
  TRegisterRowDelegate(const TRegisterList& list, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kBoxWidth = 20;

 private:
  const TRegisterList& list_;
};
