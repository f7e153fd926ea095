/*
 * Builds a list header from the stored column settings: visible columns first, in display order,
 * then the hidden ones, with the sort column kept as a display index. Each Setup also builds a
 * cell template and a new tag map, which rows built under that header use. StoreColumnWidths
 * writes back only the widths a person set, leaving fitted columns to be sized by the view again.
 */
#include "ui/common/list_header.h"

#include "services/settings_storage.h"

namespace VTUtils {

namespace {

constexpr int32_t kFirstColumnMinWidth = 150;
constexpr int32_t kColumnMinWidth = 24;

// A column without a stored width is marked Fitted, so the view sizes it and StoreColumnWidths
// skips it.
VTHeaderColumn HeaderColumnOf(const Settings::TColumn& column, int32_t minWidth) {
  VTHeaderColumn result;
  result.Tag = static_cast<int32_t>(column.Column);
  result.Width = column.Width;
  result.MinWidth = minWidth;
  result.RightAligned = column.RightAligned;
  result.Visible = column.Visible;
  result.Fitted = !column.WidthStored;
  result.Caption = column.Caption;
  return result;
}

}  // namespace

VTHeader::VTHeader() { BuildCellTemplate(); }

void VTHeader::Setup(const std::vector<Settings::TColumn>& columns, uint32_t sortColumnNumber) {
  columns_.clear();
  int sortIndex = -1;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!columns[i].Visible) continue;
    // The index is taken before the push, so it counts visible columns only and is a display
    // position. The first match wins. With [A visible #3, B hidden #5, C visible #5] and number 5,
    // B is skipped and C gives index 1.
    if (columns[i].Column == sortColumnNumber && sortIndex < 0) {
      sortIndex = static_cast<int>(columns_.size());
    }
    // The 150-pixel minimum goes by i, the position in the settings list, not by the first visible
    // column. When element 0 is hidden, no column gets it.
    columns_.push_back(HeaderColumnOf(columns[i], i == 0 ? kFirstColumnMinWidth : kColumnMinWidth));
  }
  visibleCount_ = static_cast<int>(columns_.size());
  for (const Settings::TColumn& column : columns) {
    if (!column.Visible) columns_.push_back(HeaderColumnOf(column, kColumnMinWidth));
  }
  // With no visible match the sort falls back to column 0. With no columns at all this stays 0,
  // and SortTag then returns -1.
  sortColumn_ = sortIndex < 0 ? 0 : sortIndex;
  BuildCellTemplate();
}

int VTHeader::IndexOfTag(int32_t tag) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].Tag == tag) return static_cast<int>(i);
  }
  return -1;
}

int32_t VTHeader::SortTag() const {
  // SetSort takes any index unchecked, so the range is tested here.
  if (sortColumn_ < 0 || sortColumn_ >= Count()) return -1;
  return columns_[static_cast<size_t>(sortColumn_)].Tag;
}

void VTHeader::SetSort(int column, bool ascending) {
  sortColumn_ = column;
  sortAscending_ = ascending;
}

void VTHeader::SetWidth(int column, int32_t width) {
  if (column < 0 || column >= Count()) return;
  columns_[static_cast<size_t>(column)].Width = width;
  // Clearing Fitted makes StoreColumnWidths write this width; SetShownWidth below leaves Fitted as
  // it was.
  columns_[static_cast<size_t>(column)].Fitted = false;
}

void VTHeader::SetShownWidth(int column, int32_t width) {
  if (column >= 0 && column < Count()) columns_[static_cast<size_t>(column)].Width = width;
}

void VTHeader::BuildCellTemplate() {
  // Each set-up gets a fresh map. Older maps stay in tagMaps_, because rows built earlier still
  // hold their raw addresses.
  auto lines = std::make_unique<TTagMapLines>();
  VTTagMap* tagMap = &lines->map;
  // Tags that no visible column carries map to kNoCell.
  tagMap->fill(kNoCell);
  cellTemplate_.clear();
  if (columns_.empty()) {
    // A list without columns still shows one text per row.
    VTColumn cell;
    cell.Visible = true;
    cellTemplate_.push_back(cell);
    (*tagMap)[0] = 0;
  }
  for (int i = 0; i < visibleCount_; ++i) {
    const VTHeaderColumn& column = columns_[static_cast<size_t>(i)];
    VTColumn cell;
    cell.Visible = true;
    cell.Tag = column.Tag;
    cell.RightAligned = column.RightAligned;
    cellTemplate_.push_back(cell);
    // A tag outside 0 to kTagCount - 1 still gets a cell but no map entry.
    if (column.Tag >= 0 && column.Tag < kTagCount) {
      (*tagMap)[static_cast<size_t>(column.Tag)] = static_cast<uint32_t>(i);
    }
  }
  tagMaps_.push_back(std::move(lines));
}

void StoreColumnWidths(const VTHeader& header, Settings::CSettingsStorage& settings,
                       const QString& section) {
  for (const VTHeaderColumn& column : header.Columns()) {
    // Hidden columns and fitted columns write nothing.
    if (column.Visible && !column.Fitted) {
      settings.WriteColumnWidth(section, static_cast<uint32_t>(column.Tag), column.Width);
    }
  }
}

}  // namespace VTUtils
