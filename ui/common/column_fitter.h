#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace VTUtils {

class TRowTreeView;
class VTNode;

// Fits the columns of a list view that have no stored or dragged width to
// their captions and to the rows: those on screen and the first rows of the
// list, never the whole list, so a list of a million rows fits as fast as a
// short one. The stretch column (the name column, unless the view names
// another) also takes the room the others leave, and gives it back when the
// view narrows, down to what it needs. Only when the columns do not all fit
// is a long column held to a share of the view. The widths are measured again after
// every refresh and when rows open; a resize of the view only hands the
// spare room out again.
class TColumnFitter : public QObject {
  Q_OBJECT

 public:
  explicit TColumnFitter(TRowTreeView& view);

  // The column, by its tag, that takes the spare room; 0 unless set.
  void SetStretchTag(int32_t tag);
  // The width a cell of a row needs (its header column index), for views
  // that paint their rows themselves; without it their rows are not
  // measured, only their captions.
  using TCellWidth = std::function<int(const VTNode& node, int column)>;
  void SetCellWidth(TCellWidth width) { cellWidth_ = std::move(width); }
  // Measures again once the events waiting now are handled, unless Fit
  // measures before.
  void Schedule();
  // Measures the rows and applies the widths now.
  void Fit();
  // Whether the fitter is resizing the columns itself.
  bool Resizing() const { return resizing_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Measure();
  void Apply();

  TRowTreeView& view_;
  // Kept from the start: while the view is destroyed its children (the
  // viewport first) still send events here, and the view can no longer be
  // asked for its viewport then.
  QPointer<QWidget> viewport_;
  int32_t stretchTag_ = 0;
  TCellWidth cellWidth_;
  bool scheduled_ = false;
  bool resizing_ = false;
  // The widest measured cell of each header column.
  std::vector<int> contents_;
};

}  // namespace VTUtils
