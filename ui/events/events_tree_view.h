#pragma once

#include "ui/common/list_tree_view_base.h"
#include "ui/common/row_delegate.h"

// The events list's rows as the user sees them: the shared list view with
// the events list's row heights ("Awaiting approval" and "Tasks" 29 pixels,
// other group rows 49 with room above, directory rows 29, entries 27),
// dragging the selection onto a row of the same view (a private drag type:
// the drop reads the selection, the view moves no rows), and the header's
// right click and dragged columns.
class TEventsTreeView : public VTUtils::TListTreeViewBase {
  Q_OBJECT

 public:
  explicit TEventsTreeView(VTUtils::VTRowTree& tree, QWidget* parent = nullptr);

  static int RowHeightOf(const VTUtils::VTNode* node);

  static const char* const kDragMimeType;
};

// The shared drawing with the events list's row heights.
class TEventsRowDelegate : public VTUtils::TRowDelegate {
  Q_OBJECT

 public:
  using VTUtils::TRowDelegate::TRowDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
