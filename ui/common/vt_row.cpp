/*
 * Holds the cell helpers of the virtual list's rows. A row finds a cell from a tag through its
 * shared TagMap, and every setter goes through CellOfTag, so a tag the row lacks is passed over
 * without effect. A cell's two sub texts and its spoken text share one block that is made only
 * when one of them is not empty; the getters return a shared empty string when there is none.
 */
#include "ui/common/vt_row.h"

namespace VTUtils {

namespace {

// A static, so the reference the getters return stays valid after they return.
const QString& EmptyText() {
  static const QString empty;
  return empty;
}

}  // namespace

const QString& VTColumn::SubText1() const { return subTexts_ ? subTexts_->first : EmptyText(); }

const QString& VTColumn::SubText2() const { return subTexts_ ? subTexts_->second : EmptyText(); }

const QString& VTColumn::SpokenText() const { return subTexts_ ? subTexts_->spoken : EmptyText(); }

void VTColumn::SetSubTextValues(const QString& first, const QString& second) {
  // The spoken text is kept, and the block is rebuilt with all three.
  SetSideTexts(first, second, SpokenText());
}

void VTColumn::SetSpokenTextValue(const QString& text) {
  SetSideTexts(SubText1(), SubText2(), text);
}

// When all three texts are empty the block is freed, so a cell without side texts holds only an
// empty pointer.
void VTColumn::SetSideTexts(const QString& first, const QString& second, const QString& spoken) {
  if (first.isEmpty() && second.isEmpty() && spoken.isEmpty()) {
    subTexts_.reset();
    return;
  }
  // The texts are replaced as a whole block, never changed in place.
  auto* texts = new TSubTexts;
  texts->first = first;
  texts->second = second;
  texts->spoken = spoken;
  subTexts_.reset(texts);
}

uint32_t VTRow::CellIndexOfTag(int32_t tag) const {
  // A tag outside 0..kTagCount-1, or a row with no map, gives kNoCell.
  if (tag < 0 || tag >= kTagCount || !TagMap) return kNoCell;
  return (*TagMap)[static_cast<size_t>(tag)];
}

void ClearRow(VTRow& row) {
  row.TagMap = nullptr;
  row.Cells.clear();
  // shrink_to_fit gives the cells' memory back too, not only their count.
  row.Cells.shrink_to_fit();
  row.GroupText.clear();
}

VTColumn* CellOfTag(VTRow& row, int32_t tag) {
  const uint32_t index = row.CellIndexOfTag(tag);
  // An index at or past the cell count, kNoCell included, gives null, so the setters do nothing
  // for it.
  if (index >= row.Cells.size()) return nullptr;
  return &row.Cells[index];
}

const VTColumn* CellOfTag(const VTRow& row, int32_t tag) {
  // The const_cast only reuses the lookup; nothing is written through it.
  return CellOfTag(const_cast<VTRow&>(row), tag);
}

bool HasCell(const VTRow& row, int32_t tag) { return CellOfTag(row, tag) != nullptr; }

void SetTextCell(VTRow& row, int32_t tag, const QString& text) {
  if (VTColumn* cell = CellOfTag(row, tag)) cell->Text = text;
}

void SetAmountCell(VTRow& row, int32_t tag, double value) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    cell->Type = ctAmount;
    cell->Value = value;
    // Flag marks a negative amount: -5 sets it, 0 clears it.
    cell->Flag = value < 0;
  }
}

void SetIntCell(VTRow& row, int32_t tag, int32_t value) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    cell->Type = ctInteger;
    cell->IntValue = value;
  }
}

void SetProgressCell(VTRow& row, int32_t tag, double fraction, bool flag) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    cell->Type = ctProgress;
    cell->Value = fraction;
    cell->Flag = flag;
  }
}

void SetIconsCell(VTRow& row, int32_t tag, const TImageList* images, const TIconList& icons) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    cell->Images = images;
    // Passing the cell's own icon list is allowed; it is then left as it is.
    if (&cell->Icons != &icons) cell->Icons = icons;
  }
}

void SetIconCell(VTRow& row, int32_t tag, const TImageList* images, uint32_t icon) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    cell->Images = images;
    cell->Icons.clear();
    cell->Icons.push_back(icon);
  }
}

void SetCellSubTexts(VTRow& row, int32_t tag, const QString& first, const QString& second) {
  if (VTColumn* cell = CellOfTag(row, tag)) {
    // The flag is set even when both texts are empty.
    cell->HasSubTexts = true;
    cell->SetSubTextValues(first, second);
  }
}

void SetCellSpokenText(VTRow& row, int32_t tag, const QString& text) {
  if (VTColumn* cell = CellOfTag(row, tag)) cell->SetSpokenTextValue(text);
}

void SetNameCell(VTRow& row, const TImageList* images, uint32_t icon, const QString& text) {
  // The first visible cell gets the icon appended to its list and the text; a row with no visible
  // cell is left unchanged.
  for (VTColumn& cell : row.Cells) {
    if (!cell.Visible) continue;
    cell.Images = images;
    cell.Icons.push_back(icon);
    cell.Text = text;
    return;
  }
}

}  // namespace VTUtils
