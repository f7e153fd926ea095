/*
 * Presents the parts of one split as a Qt table. Each entry of the part vector is one model row,
 * and one extra row after them carries the totals. Columns map through the tag vector, whose
 * leading fixed entries are command columns with no tag. data() sends part rows to PartData and
 * the last row to TotalsData; both turn tags into texts, icons, colours and alignment, and every
 * amount is formatted in the split account's currency through the database. A parallel vector
 * keeps, per part, four texts typed into number fields that did not read; a non-empty one replaces
 * the formatted value and paints the row. Mutators that change part values also refresh the totals
 * line.
 */
#include "ui/split/split_rows_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <utility>

#include "db/entries/account.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/category_icons.h"
#include "ui/editor/editor_icons.h"
#include "ui/split/split_icons.h"

namespace {

// Builds a QString from the UTF-16 code units of a stored text; passing the length means no
// terminator is searched for.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The amount cell's text is kIncomeColour for parts with no source account and kExpenseColour
// otherwise; kStripe shades alternate rows and kBadRow marks a row holding unread text.
const QColor kExpenseColour(153, 0, 0);
const QColor kIncomeColour(0, 96, 0);
const QColor kStripe(0xF0, 0xF0, 0xF0);
const QColor kBadRow(0xFF, 0xD8, 0xD8);

}  // namespace

// Starts with the fixed command columns plus one data column, all tagged 0, so columnCount is
// non-zero before SetColumnTags and TagOf gives 0 for that extra column.
TSplitRowsModel::TSplitRowsModel(dalvo::TDataBase& db, QObject* parent)
    : QAbstractTableModel(parent), db_(db), tags_(SplitColumn::kFixedColumns + 1, 0) {}

// --- Parts ---

void TSplitRowsModel::SetParts(std::vector<dalvo::TTransaction> parts) {
  // A reset is used rather than an insert because the whole vector is replaced. The marks are
  // rebuilt as one empty array per part, so bad_ keeps the same length as parts_, which BadText
  // and RowIsBad index by row.
  beginResetModel();
  parts_ = std::move(parts);
  bad_.assign(parts_.size(), {});
  endResetModel();
}

void TSplitRowsModel::AppendPart(const dalvo::TTransaction& part) {
  // The new part takes the row the totals line occupied, and the totals line moves down one.
  const int row = PartCount();
  beginInsertRows(QModelIndex(), row, row);
  parts_.push_back(part);
  bad_.emplace_back();
  endInsertRows();
  PartChanged(row);  // the totals line below
}

void TSplitRowsModel::RemovePart(int row) {
  // Out-of-range rows, including the totals row, are ignored.
  if (!IsPartRow(row)) return;
  beginRemoveRows(QModelIndex(), row, row);
  parts_.erase(parts_.begin() + row);
  bad_.erase(bad_.begin() + row);
  endRemoveRows();
  // Every row is refreshed, not only the totals: rows after the removed one change parity, so
  // their stripe backgrounds shift, and the totals background follows the new part count.
  PartsChanged();
}

void TSplitRowsModel::PartsChanged() {
  if (rowCount() == 0) return;
  // One signal covers every part row and the totals line across all columns.
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TSplitRowsModel::PartChanged(int row) {
  const int last = columnCount() - 1;
  if (IsPartRow(row)) emit dataChanged(index(row, 0), index(row, last));
  // The totals row index equals PartCount; it is refreshed even when row is out of range, so
  // PartChanged(-1) refreshes only the totals.
  emit dataChanged(index(PartCount(), 0), index(PartCount(), last));
}

void TSplitRowsModel::SetSplitAccount(uint64_t accountId) {
  splitAccount_ = accountId;
  // The account sets the currency of every formatted amount and of the totals, so every row is
  // redrawn.
  PartsChanged();
}

// --- Texts that did not read ---

QString TSplitRowsModel::BadText(int row, TNumberField field) const {
  // The totals row and out-of-range rows have no marks; an empty string means the field reads.
  if (!IsPartRow(row)) return QString();
  return bad_[static_cast<size_t>(row)][field];
}

void TSplitRowsModel::SetBadText(int row, TNumberField field, const QString& text) {
  if (!IsPartRow(row)) return;
  QString& kept = bad_[static_cast<size_t>(row)][field];
  // An unchanged text sends no signal, so repeated edits with the same text cause no redraw.
  if (kept == text) return;
  kept = text;
  PartChanged(row);
}

// A row is marked while any of its four fields holds text. The row must be a part row; every
// caller in this file passes only part rows.
bool TSplitRowsModel::RowIsBad(int row) const {
  for (const QString& text : bad_[static_cast<size_t>(row)])
    if (!text.isEmpty()) return true;
  return false;
}

// Scans in row order, so the topmost marked row wins: marks on rows 2 and 5 give 2.
int TSplitRowsModel::FirstBadRow() const {
  for (int row = 0; row < PartCount(); ++row)
    if (RowIsBad(row)) return row;
  return -1;
}

QString TSplitRowsModel::BadFieldCaption(int row) const {
  if (!IsPartRow(row)) return QString();
  // Fields are checked in this order, amount first, so a row whose price and tax both fail to read
  // reports the price column's caption.
  const std::pair<TNumberField, int> fields[] = {{kAmountField, SplitColumn::kAmount},
                                                 {kPriceField, SplitColumn::kPrice},
                                                 {kQuantityField, SplitColumn::kQuantity},
                                                 {kTaxField, SplitColumn::kTaxDiscount}};
  for (const auto& [field, tag] : fields)
    if (!BadText(row, field).isEmpty()) return Caption(tag);
  return QString();
}

// --- Columns ---

void TSplitRowsModel::SetColumnTags(std::vector<uint8_t> tags) {
  // The column count and the meaning of every cell change, so the model resets.
  beginResetModel();
  tags_ = std::move(tags);
  endResetModel();
}

int TSplitRowsModel::TagOf(int column) const {
  // Columns below kFixedColumns are the command columns and carry no tag.
  if (column < SplitColumn::kFixedColumns || column >= static_cast<int>(tags_.size())) return -1;
  return tags_[static_cast<size_t>(column)];
}

int TSplitRowsModel::ColumnOf(uint8_t tag) const {
  // The search starts after the fixed columns, so their stored values never match; with a
  // duplicated tag the leftmost column is returned.
  for (int column = SplitColumn::kFixedColumns; column < static_cast<int>(tags_.size()); ++column)
    if (tags_[static_cast<size_t>(column)] == tag) return column;
  return -1;
}

void TSplitRowsModel::SetCaptions(const SplitColumn::TCaptions& captions) {
  captions_ = captions;
  // headerData reads captions through Caption, so every section is announced as changed; nothing
  // is sent when there are no columns.
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void TSplitRowsModel::SetCurrentRow(int row) {
  // Both the old and the new marker rows are refreshed, only in column 0 where the marker is
  // drawn. -1 or an out-of-range value is skipped, so passing -1 removes the marker from view.
  const int old = currentRow_;
  currentRow_ = row;
  for (int r : {old, row})
    if (r >= 0 && r < rowCount()) emit dataChanged(index(r, 0), index(r, 0));
}

// --- Texts ---

QString TSplitRowsModel::FormatAmount(double amount) const {
  // Uses the split account's currency.
  return FormatAmountIn(amount, splitAccount_);
}

QString TSplitRowsModel::FormatAmountIn(double amount, uint64_t accountId) const {
  // A formatter is built on each call from the account's currency and the current format settings,
  // so a change to either shows at the next redraw.
  return VTUtils::TAmountFormatter(db_, db_.GetAccountCurrency(accountId),
                                   GetSettings().FormatSettings)
      .Format(amount, false);
}

QString TSplitRowsModel::FormatQuantity(double quantity) {
  return GetSettings().FormatFloat(quantity, Settings::ffGeneral, 10, 10);
}

bool TSplitRowsModel::DirectoryItem(uint64_t id, QString& name, uint32_t& icon) const {
  // Id 0 means no item is set.
  if (id == 0) return false;
  const auto* item =
      dynamic_cast<const dalvo::TCategory*>(db_.GetEntry(id, dalvo::TCategory::kTableIndex));
  // The lookup is in the category table; a missing id or an entry of another type gives false and
  // leaves name and icon untouched.
  if (item == nullptr) return false;
  name = FromU16(db_.TextOf(item->nameTextId));
  icon = item->iconIndex;
  return true;
}

QString TSplitRowsModel::PartText(const dalvo::TTransaction& part, int row, uint8_t tag) const {
  using namespace SplitColumn;
  // Transfers have no price or quantity, so those cells stay blank for them.
  const bool transfer = SplitMath::KindOf(part) == SplitMath::kTransfer;
  QString name;
  uint32_t icon = 0;
  switch (tag) {
    case kDescription:
      return FromU16(part.description);
    case kComment:
      return FromU16(part.comment);
    case kCategory:
      return DirectoryItem(part.categoryId, name, icon) ? name : QString();
    case kFamilyMember:
      return DirectoryItem(part.familyMemberId, name, icon) ? name : QString();
    case kPayee:
      return DirectoryItem(part.payeeId, name, icon) ? name : QString();
    case kProject:
      return DirectoryItem(part.projectId, name, icon) ? name : QString();
    case kTag:
      // Only a single tag shows its name; several tags show icons alone in PartData and no text.
      if (part.tagIds.size() == 1 && DirectoryItem(part.tagIds.front(), name, icon)) return name;
      return QString();
    case kPrice: {
      if (transfer) return QString();
      // An unread text takes precedence over the stored value, so the cell shows what was typed.
      if (const QString bad = BadText(row, kPriceField); !bad.isEmpty()) return bad;
      double price = 0;
      // When PriceOf gives no price, the cell shows 1.
      return SplitMath::PriceOf(part, price) ? FormatAmount(price) : QStringLiteral("1");
    }
    case kQuantity:
      if (transfer) return QString();
      if (const QString bad = BadText(row, kQuantityField); !bad.isEmpty()) return bad;
      return FormatQuantity(part.quantity);
    case kAmount:
      if (const QString bad = BadText(row, kAmountField); !bad.isEmpty()) return bad;
      // No source account means income, shown as the received amount with a leading plus.
      // Otherwise the paid amount is negated: amountPaid 12.5 shows as the formatted -12.5.
      if (part.sourceAccountId == 0) return QStringLiteral("+") + FormatAmount(part.amountReceived);
      return FormatAmount(-part.amountPaid);
    case kTaxDiscount:
      if (const QString bad = BadText(row, kTaxField); !bad.isEmpty()) return bad;
      return FormatAmount(part.taxOrDiscount);
    case kCustom1:
      return FromU16(part.customField1);
    case kCustom3:
      return FromU16(part.customField3);
    default:
      return QString();
  }
}

QVariant TSplitRowsModel::PartData(const dalvo::TTransaction& part, int row, int column,
                                   int role) const {
  using namespace SplitColumn;
  // -1 for the fixed columns, which have their own cases below.
  const int tag = TagOf(column);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      // Column 1 has no display text; for screen readers it reads the part's kind.
      if (column == 1 && role == Qt::AccessibleTextRole) {
        switch (SplitMath::KindOf(part)) {
          case SplitMath::kExpense:
            return GetLocalizedText(14, QStringLiteral("Expense"));
          case SplitMath::kIncome:
            return GetLocalizedText(13, QStringLiteral("Income"));
          case SplitMath::kTransfer:
            return GetLocalizedText(15, QStringLiteral("Transfer"));
        }
      }
      return tag < 0 ? QVariant() : QVariant(PartText(part, row, static_cast<uint8_t>(tag)));
    case Qt::DecorationRole: {
      // Column 0 draws the row marker, in its highlighted form for the current row.
      if (column == 0)
        return SplitIcon(row == currentRow_ ? TSplitIcon::kCurrentRowMarker
                                            : TSplitIcon::kRowMarker);
      // Column 1 shows the part's kind as an icon.
      if (column == 1) {
        switch (SplitMath::KindOf(part)) {
          case SplitMath::kExpense:
            return EditorIcon(TEditorIcon::kExpense);
          case SplitMath::kIncome:
            return EditorIcon(TEditorIcon::kIncome);
          case SplitMath::kTransfer:
            return EditorIcon(TEditorIcon::kTransfer);
        }
      }
      QString name;
      uint32_t icon = 0;
      uint64_t id = 0;
      // Directory columns choose the id whose icon is drawn after the switch; other tags return
      // early.
      switch (tag) {
        case kCategory:
          id = part.categoryId;
          break;
        case kFamilyMember:
          id = part.familyMemberId;
          break;
        case kPayee:
          id = part.payeeId;
          break;
        case kProject:
          id = part.projectId;
          break;
        case kTag:
          if (part.tagIds.size() > 1) {
            // Several tags show their icons alone, side by side.
            std::vector<uint32_t> icons;
            for (uint64_t tagId : part.tagIds)
              if (DirectoryItem(tagId, name, icon)) icons.push_back(icon);
            return IconsSideBySide(icons);
          }
          if (!part.tagIds.empty()) id = part.tagIds.front();
          break;
        case kCustom2:
          // kCustom2 shows its state both as this icon and through CheckStateRole below.
          return SplitIcon(part.customField2 != 0 ? TSplitIcon::kChecked : TSplitIcon::kUnchecked);
        case kAmount:
          // The amount cell of a transfer pictures the source and target account icons.
          if (SplitMath::KindOf(part) == SplitMath::kTransfer)
            return TransferPicture(db_.GetAccountIcon(part.sourceAccountId),
                                   db_.GetAccountIcon(part.targetAccountId));
          return QVariant();
        default:
          return QVariant();
      }
      // Icon index 0 counts as no icon.
      if (DirectoryItem(id, name, icon) && icon != 0) return CategoryIcon(static_cast<int>(icon));
      return QVariant();
    }
    case Qt::CheckStateRole:
      // This gives screen readers and the checkable flag a state that matches the kCustom2 icon
      // above.
      if (tag == kCustom2) return part.customField2 != 0 ? Qt::Checked : Qt::Unchecked;
      return QVariant();
    case Qt::ForegroundRole:
      // Uses the same income test as PartText: no source account means income.
      if (tag == kAmount) return QBrush(part.sourceAccountId == 0 ? kIncomeColour : kExpenseColour);
      return QVariant();
    case Qt::BackgroundRole:
      // Fixed columns keep the view's default background.
      if (column < kFixedColumns) return QVariant();
      // A marked row is painted in every data column, and the mark takes precedence over the
      // stripe.
      if (RowIsBad(row)) return QBrush(kBadRow);
      // Grid row r = model row + 1: odd grid rows white, even ones grey.
      return QBrush(row % 2 == 0 ? QColor(Qt::white) : kStripe);
    case Qt::TextAlignmentRole:
      // Tags that IsNumeric accepts are right-aligned; fixed columns (tag -1) and text tags are
      // left-aligned.
      if (tag >= 0 && IsNumeric(static_cast<uint8_t>(tag)))
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return QVariant();
  }
}

QVariant TSplitRowsModel::TotalsData(int column, int role) const {
  using namespace SplitColumn;
  const int tag = TagOf(column);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
      // Totals are recomputed from all parts on every request.
      const SplitMath::TTotals totals = Totals();
      auto signedAmount = [this](double value) {
        // Positive totals get a plus; negative ones carry the minus from formatting, and zero
        // shows no sign.
        return (value > 0 ? QStringLiteral("+") : QString()) + FormatAmount(value);
      };
      // The quantity column counts parts, so three parts show #3.
      if (tag == kQuantity) return QStringLiteral("#") + QString::number(PartCount());
      if (tag == kAmount) return signedAmount(totals.amount);
      if (tag == kTaxDiscount) return signedAmount(totals.tax);
      return QVariant();
    }
    case Qt::FontRole: {
      QFont font;
      font.setBold(true);
      return font;
    }
    case Qt::BackgroundRole:
      if (column < kFixedColumns) return QVariant();
      // The totals line continues the stripe with the same parity rule as part rows, so four parts
      // give white.
      return QBrush(PartCount() % 2 == 0 ? QColor(Qt::white) : kStripe);
    case Qt::TextAlignmentRole:
      return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
      return QVariant();
  }
}

int TSplitRowsModel::rowCount(const QModelIndex& parent) const {
  // There is one more row than there are parts, the last being the totals line; a valid parent has
  // no children because the model is flat.
  return parent.isValid() ? 0 : PartCount() + 1;
}

int TSplitRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(tags_.size());
}

QVariant TSplitRowsModel::data(const QModelIndex& index, int role) const {
  // Rows past the totals line give nothing, and row PartCount is the totals line.
  if (!index.isValid() || index.row() > PartCount()) return QVariant();
  if (index.row() == PartCount()) return TotalsData(index.column(), role);
  return PartData(parts_[static_cast<size_t>(index.row())], index.row(), index.column(), role);
}

bool TSplitRowsModel::IsTick(const QModelIndex& index) const {
  // Only part rows in a kCustom2 column are ticks; the totals row never is.
  return index.isValid() && IsPartRow(index.row()) &&
         TagOf(index.column()) == SplitColumn::kCustom2;
}

Qt::ItemFlags TSplitRowsModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only tick cells are user-checkable; other cells keep the base flags.
  return IsTick(index) ? flags | Qt::ItemIsUserCheckable : flags;
}

bool TSplitRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Only check-state changes on tick cells are accepted.
  if (role != Qt::CheckStateRole || !IsTick(index)) return false;
  const bool ticked = value.toInt() == Qt::Checked;
  // The model does not change the part itself. It asks the editor through TickRequested, and only
  // when the requested state differs from the stored one. True is returned even when nothing was
  // asked.
  if (ticked != (Part(index.row()).customField2 != 0)) emit TickRequested(index.row());
  return true;
}

QVariant TSplitRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers show nothing.
  if (orientation != Qt::Horizontal) return QVariant();
  const int tag = TagOf(section);
  switch (role) {
    case Qt::DisplayRole:
      return tag < 0 ? QVariant() : QVariant(Caption(tag));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
      // The fixed sections have no caption text, but a tooltip and an icon name their command.
      if (section == 0) return GetLocalizedText(63000, QStringLiteral("New row"));
      if (section == 1) return GetLocalizedText(1224, QStringLiteral("Templates"));
      return tag < 0 ? QVariant() : QVariant(Caption(tag));
    case Qt::DecorationRole:
      if (section == 0) return EditorIcon(TEditorIcon::kAdd);
      if (section == 1) return EditorIcon(TEditorIcon::kHistory);
      return QVariant();
    case Qt::TextAlignmentRole:
      if (tag >= 0 && SplitColumn::IsNumeric(static_cast<uint8_t>(tag)))
        return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return QVariant();
  }
}
