#pragma once

#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>

namespace VTUtils {

class VTNode;

// Paints the cells of a list through DrawRow (row_drawing.h): the row's band
// and grid lines by its kind, icons, texts, secondary texts and progress
// bars. Each painted cell reads only its own row, so a paint touches the
// visible rows alone. Rows are RowHeight() pixels high, unless the row
// height hook gives a row its own height.
class TRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // The room left of each cell's content.
  static constexpr int kTextMargin = 4;

  explicit TRowDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Takes no mouse click or key itself: the list's owner handles what its
  // rows show (the register's ticks), so a click on a tick is not taken
  // twice.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // 0 (the default): from the font, at least room for a progress bar.
  void SetRowHeight(int pixels) { rowHeight_ = pixels; }
  int RowHeight(const QFont& font) const;
  // A row's own height in pixels; 0 or less leaves the row at RowHeight.
  void SetRowHeightOf(std::function<int(const VTNode* node)> heightOf) {
    heightOf_ = std::move(heightOf);
  }

  // The cells painted since the last reset (for measuring).
  uint64_t PaintedCells() const { return paintedCells_; }
  void ResetPaintedCells() { paintedCells_ = 0; }

 private:
  int rowHeight_ = 0;
  std::function<int(const VTNode* node)> heightOf_;
  mutable uint64_t paintedCells_ = 0;
};

}  // namespace VTUtils
