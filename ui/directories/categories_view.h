#pragma once

#include <QString>

#include "ui/directories/drag_tree_view.h"

class TCategoryTree;

// The tree view of the directory tree frame: the rows of a TCategoryTree,
// 31 pixels high, painted as the directories paint them (the name column
// with the item's icon, the comment column), type-ahead over every row, and
// drag and drop of the selected rows inside the view (TDragTreeView).
class TCategoriesView : public TDragTreeView {
  Q_OBJECT

 public:
  TCategoriesView(TCategoryTree& logic, QWidget* parent);

 protected:
  // Typing finds a row by its item's name.
  QString SearchTextOf(const VTUtils::VTNode& node) const override;

 private:
  TCategoryTree& logic_;
};
