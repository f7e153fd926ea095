#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The columns of the split grid. Two fixed command columns (the row marker
// and the row kind) come first; every other column shows one field of the
// parts, named by its tag. Which tags are shown, in which order and how
// wide is kept under the editor's settings section per tag:
// "ShowColumns_<tag>", "ColumnsOrder_<tag>" and "ColumnWidth_<tag>".
namespace SplitColumn {

enum TTag : uint8_t {
  kDescription = 0,
  kComment = 1,
  kCategory = 2,
  kPrice = 3,
  kQuantity = 4,
  kAmount = 5,
  kTaxDiscount = 6,
  kFamilyMember = 7,
  kPayee = 8,
  kProject = 9,
  kTag = 10,
  kCustom1 = 11,
  kCustom2 = 12,
  kCustom3 = 13,
};
constexpr int kTagCount = 14;
// The grid columns before the first data column.
constexpr int kFixedColumns = 2;
constexpr int kFixedWidth = 28;
constexpr int kDefaultWidth = 120;

// The settings section of the split editor.
QString Section();

// Grid column to tag: two placeholder entries for the fixed columns, then
// the shown tags in display order; the Description column alone when no
// column is shown.
std::vector<uint8_t> LayoutFromSettings(const QString& section);
// The stored width of a tag's column, 120 by default.
int StoredWidth(const QString& section, uint8_t tag);

// The captions of the 14 tags: the localised field names and the names of
// the three custom fields (tags 11 to 13).
using TCaptions = std::array<QString, kTagCount>;
TCaptions Captions(const QString& custom1, const QString& custom2, const QString& custom3);
// A tag's caption; "Column #<n>" for a number that is no tag.
QString Caption(const TCaptions& captions, int tag);

// Whether a tag's values are numbers (right-aligned).
bool IsNumeric(uint8_t tag);

}  // namespace SplitColumn
