/*
 * Reads the split grid's column layout and widths from the settings store and supplies the column
 * captions and the numeric-alignment test. LayoutFromSettings and StoredWidth read under the
 * section that Section() names. The tags they return index the array that Captions builds, whose
 * order follows the tag enum.
 */
#include "ui/split/split_columns.h"

#include "services/process_services.h"
#include "services/settings_storage.h"

namespace SplitColumn {

QString Section() { return QStringLiteral("SplitTransaction"); }

std::vector<uint8_t> LayoutFromSettings(const QString& section) {
  std::vector<Settings::TColumn> columns;
  GetSettings().ReadColumns(section, columns, kTagCount);
  // The two zeros only hold the places of the fixed command columns, so a grid column index maps
  // straight to its entry.
  std::vector<uint8_t> tags(kFixedColumns, 0);
  for (const Settings::TColumn& column : columns)
    if (column.Visible) tags.push_back(static_cast<uint8_t>(column.Column));
  // If every stored column is hidden, the grid still gets the Description column.
  if (tags.size() == kFixedColumns) tags.push_back(kDescription);
  return tags;
}

int StoredWidth(const QString& section, uint8_t tag) {
  return GetSettings().ReadInteger(section, QStringLiteral("ColumnWidth_") + QString::number(tag),
                                   kDefaultWidth);
}

TCaptions Captions(const QString& custom1, const QString& custom2, const QString& custom3) {
  return {GetLocalizedText(2014, QStringLiteral("Description")),
          GetLocalizedText(405, QStringLiteral("Comment")),
          GetLocalizedText(406, QStringLiteral("Category")),
          GetLocalizedText(404, QStringLiteral("Price")),
          GetLocalizedText(402, QStringLiteral("Quantity")),
          GetLocalizedText(403, QStringLiteral("Amount")),
          GetLocalizedText(425, QStringLiteral("Tax/Discount")),
          GetLocalizedText(407, QStringLiteral("Family member")),
          GetLocalizedText(419, QStringLiteral("Payee")),
          GetLocalizedText(427, QStringLiteral("Project")),
          GetLocalizedText(408, QStringLiteral("Tag")),
          custom1,
          custom2,
          custom3};
}

QString Caption(const TCaptions& captions, int tag) {
  if (tag < 0 || tag >= kTagCount) return QStringLiteral("Column #") + QString::number(tag);
  return captions[static_cast<size_t>(tag)];
}

// Price, Quantity, Amount and Tax/Discount (tags 3 to 6) are the only numeric tags; this test
// relies on them being adjacent in the enum.
bool IsNumeric(uint8_t tag) { return tag >= kPrice && tag <= kTaxDiscount; }

}  // namespace SplitColumn
