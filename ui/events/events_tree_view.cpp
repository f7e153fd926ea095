/*
 * Sets the events list's row heights. A delegate whose size hint asks RowHeightOf for each index's
 * node puts them in place, and the shared list view base supplies the rest of the view.
 */
#include "ui/events/events_tree_view.h"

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
    : VTUtils::TListTreeViewBase(tree, kDragMimeType, parent) {
  setItemDelegate(new TEventsRowDelegate(this));
}

int TEventsTreeView::RowHeightOf(const VTNode* node) {
  // A null node or the root gets the entry height, 27.
  if (!node || node->IsRoot()) return 27;
  switch (node->Row.RowKind) {
    case VTUtils::rkGroup:
      // Only the awaiting-approval and tasks groups are short; every other group kind, such as
      // events or days, gets 49.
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
