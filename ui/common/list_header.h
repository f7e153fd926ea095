#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "services/settings_column.h"
#include "ui/common/vt_row.h"

namespace Settings {
class CSettingsStorage;
}

namespace VTUtils {

// One column of a list's header.
struct VTHeaderColumn {
  int32_t Tag = 0;    // the column number of the view; becomes the cells' tag
  int32_t Width = 0;  // pixels
  int32_t MinWidth = 24;
  bool RightAligned = false;
  bool Visible = true;
  // The width follows the caption and the rows (the view fits it): none was
  // stored, and the person has not dragged it since.
  bool Fitted = false;
  QString Caption;
};

// The header of a list tree: its columns, built from the view's stored column
// settings, and the sort column and direction. The visible columns come
// first, in display order, then the hidden ones; so header column i, the
// column's display position and the cell index i of every row built under
// this header are the same number.
class VTHeader {
 public:
  VTHeader();

  // Rebuilds the columns from the settings (in display order, as
  // CSettingsStorage::ReadColumns returns them): each visible one in list
  // order, then each hidden one; the first element of the list, when
  // visible, gets the minimum width 150, every other column 24. The sort
  // column becomes the visible column whose number is sortColumnNumber, or
  // column 0 when none is; the direction is kept.
  void Setup(const std::vector<Settings::TColumn>& columns, uint32_t sortColumnNumber);

  const std::vector<VTHeaderColumn>& Columns() const { return columns_; }
  int Count() const { return static_cast<int>(columns_.size()); }
  // Visible columns; they are columns 0 to VisibleCount() - 1.
  int VisibleCount() const { return visibleCount_; }
  // The index of the first column with the tag, or -1.
  int IndexOfTag(int32_t tag) const;

  int SortColumn() const { return sortColumn_; }
  bool SortAscending() const { return sortAscending_; }
  // The tag of the sort column, or -1 without columns.
  int32_t SortTag() const;
  void SetSort(int column, bool ascending);
  // Records a width the user gave a column: it is no longer fitted.
  void SetWidth(int column, int32_t width);
  // Records the width the view gave a column itself.
  void SetShownWidth(int column, int32_t width);

  // What the rows built under this header are made of: one empty cell per
  // visible column, and the tag map shared by those rows.
  const std::vector<VTColumn>& CellTemplate() const { return cellTemplate_; }
  // Rows take the map by its address, without counting their uses (a count
  // taken and dropped for each row of a long list costs more than building
  // many of its cells): the header keeps the map of every set-up while it
  // lives, for rows built under an earlier one until they are built again.
  const VTTagMap* TagMap() const { return tagMaps_.empty() ? nullptr : &tagMaps_.back()->map; }

 private:
  void BuildCellTemplate();

  std::vector<VTHeaderColumn> columns_;
  int visibleCount_ = 0;
  int sortColumn_ = 0;
  bool sortAscending_ = true;
  std::vector<VTColumn> cellTemplate_;
  // A tag map on cache lines of its own: the threads building rows' cells
  // read it all the time.
  struct alignas(64) TTagMapLines {
    VTTagMap map;
  };
  // The map of each set-up, the latest last.
  std::vector<std::unique_ptr<TTagMapLines>> tagMaps_;
};

// Writes the width of every visible header column that is not fitted under
// its column number in the settings section ("ColumnWidth_" and the number),
// as a view does when it stores its settings and before it reads its columns
// again; a fitted column stores nothing and is fitted again.
void StoreColumnWidths(const VTHeader& header, Settings::CSettingsStorage& settings,
                       const QString& section);

}  // namespace VTUtils
