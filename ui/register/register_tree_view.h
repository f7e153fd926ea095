#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>
#include <vector>

#include "ui/common/list_tree_view_base.h"
#include "ui/common/row_delegate.h"
#include "ui/register/row_hint.h"

class TRegisterList;

// The register's rows as the user sees them: the shared list view with the
// register's row heights (group headers 29 pixels, 49 with the gap above all
// but the first; directory rows 29; others 27), reconciliation check boxes,
// dragging selected rows onto another row of the same view, the rich hint of
// a selected transaction row, and the header's right click and dragged
// columns. The check boxes are the model's ticks of the first column: a
// screen reader reads them and ticks them as a click does (ToggleCheck).
class TRegisterTreeView : public VTUtils::TListTreeViewBase {
  Q_OBJECT

 public:
  TRegisterTreeView(TRegisterList& list, QWidget* parent = nullptr);
  ~TRegisterTreeView() override;

  // The frame's answer: the lines of a row's hint (empty: none).
  std::function<std::vector<THintLine>(const VTUtils::VTNode& node)> HintLines;

  // The height of a row.
  static int RowHeightOf(const VTUtils::VTNode* node);
  // The check box of a row in column 0, in viewport coordinates; empty for a
  // row without one.
  QRect CheckBoxRect(const VTUtils::VTNode& node) const;

  static const char* const kDragMimeType;

  // The hint window, while shown.
  QWidget* HintWindow() const { return hint_; }
  void HideHint();
  // Shows the hint of the row at a viewport point (as a resting mouse does).
  void ShowHintAt(const QPoint& viewportPoint);

 signals:
  // The user changed a row's check box.
  void CheckToggled(VTUtils::VTNode* node);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool PressMayDrag() const override { return !checkPress_; }
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void ToggleCheck(VTUtils::VTNode* node);

  TRegisterList& list_;
  // The held press toggled a check box: it neither drags nor selects.
  bool checkPress_ = false;
  QPointer<QWidget> hint_;
  const VTUtils::VTNode* hintNode_ = nullptr;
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
