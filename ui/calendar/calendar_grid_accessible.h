#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

class TCalendarGrid;

// The calendar grid as a screen reader finds it: a table whose children are
// the day cells, each named by its date and described by what it shows
// (Calendar::SpokenContents). The grid paints its cells; these interfaces
// read the same model.
class TCalendarGridAccessible : public QAccessibleWidget {
 public:
  explicit TCalendarGridAccessible(TCalendarGrid* grid);
  ~TCalendarGridAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  TCalendarGrid* Grid() const;

  // Makes the grids of the program answer with this interface.
  static void Install();

 private:
  // The ids of the cells' interfaces made so far, by cell index.
  mutable std::vector<QAccessible::Id> cells_;
};
