#pragma once

#include <QAccessibleInterface>

namespace VTUtils {

// What a screen reader finds of a part of a list or grid that has no widget
// and no parts of its own (a cell, a column's header): no object and no
// children. Its table gives its parent, window, place and texts.
class TLeafAccessible : public QAccessibleInterface {
 public:
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
};

}  // namespace VTUtils
