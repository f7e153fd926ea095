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

  // A node matches when its name and the typed text agree, in any case,
  // over the shorter of the two lengths; the search runs over every row.
  void keyboardSearch(const QString& search) override;

 private:
  TCategoryTree& logic_;
  QString typed_;
  qint64 lastKey_ = 0;
};
