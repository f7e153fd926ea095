/*
 * Shows the rows of an ImportPreviewModel as a Qt table model. The constructor freezes the list of
 * shown preview columns in columns_, and every method maps a view column to a preview column
 * through PreviewColumn before asking the model for text, icons, marks or captions. Check marks
 * are read from and written to the preview model itself, so the dialog reads the user's choices
 * back from that model. Duplicate flags come in through SetDuplicates and only change colour and
 * tooltips; split icons are built lazily and cached by group and kind.
 */
#include "ui/exchange/import_preview_table.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <algorithm>

#include "db/file/database.h"
#include "exchange/import_preview.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/picture_texts.h"
#include "ui/exchange/exchange_icons.h"
#include "ui/exchange/exchange_texts.h"

using ExportUtils::ImportPreviewModel;

TImportPreviewTable::TImportPreviewTable(const dalvo::TDataBase& db, ImportPreviewModel& rows,
                                         QObject* parent)
    : QAbstractTableModel(parent), db_(db), rows_(rows) {
  // Shown columns are taken once; a later change to which columns the model shows is not seen by
  // this table.
  for (int column = 0; column < ImportPreviewModel::kColumnCount; ++column) {
    if (rows_.IsColumnShown(column)) columns_.push_back(column);
  }
}

int TImportPreviewTable::PreviewColumn(int column) const {
  // Maps a view column to a preview column; with shown columns {0, 2, 5}, view column 1 gives 2
  // and view column 3 gives -1.
  return column >= 0 && size_t(column) < columns_.size() ? columns_[size_t(column)] : -1;
}

int TImportPreviewTable::ColumnOf(int previewColumn) const {
  const auto found = std::find(columns_.begin(), columns_.end(), previewColumn);
  // Reverse lookup by linear search; with the same columns, preview column 5 gives 2 and preview
  // column 3 gives -1.
  return found == columns_.end() ? -1 : int(found - columns_.begin());
}

void TImportPreviewTable::SetDuplicates(std::vector<bool> duplicates) {
  duplicates_ = std::move(duplicates);
  // The whole table is refreshed because duplicates change the colour and tooltip of every cell of
  // a row.
  if (rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
}

bool TImportPreviewTable::IsDuplicate(int row) const {
  // Rows past the end of the vector, including all rows before any call, count as not duplicate.
  return row >= 0 && static_cast<size_t>(row) < duplicates_.size() &&
         duplicates_[static_cast<size_t>(row)];
}

void TImportPreviewTable::SelectAll() {
  rows_.SelectAll();
  MarksChanged();
}

void TImportPreviewTable::ClearAll() {
  rows_.ClearAll();
  MarksChanged();
}

void TImportPreviewTable::MarksChanged() {
  const int mark = ColumnOf(ImportPreviewModel::kColumnMark);
  // Only the mark column is refreshed, and nothing is emitted when it is not shown or there are no
  // rows.
  if (rowCount() > 0 && mark >= 0) emit dataChanged(index(0, mark), index(rowCount() - 1, mark));
}

int TImportPreviewTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.RowCount();
}

int TImportPreviewTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TImportPreviewTable::Text(int row, int column) const {
  if (column == ImportPreviewModel::kColumnStatus) {
    const QString text = PictureTexts::Status(rows_.Row(row).transaction.status);
    // An empty status text gives a null variant so the cell shows only its icon.
    return text.isEmpty() ? QVariant() : QVariant(text);
  }
  return rows_.CellText(row, column);
}

QVariant TImportPreviewTable::Decoration(int row, int column) const {
  const dalvo::TTransaction& t = rows_.Row(row).transaction;
  switch (column) {
    case ImportPreviewModel::kColumnDescription: {
      QIcon kind;
      switch (rows_.Kind(row)) {
        case ImportPreviewModel::kKindExpense:
          kind = ExchangeIcon(TExchangeIcon::kExpense);
          break;
        case ImportPreviewModel::kKindIncome:
          kind = ExchangeIcon(TExchangeIcon::kIncome);
          break;
        case ImportPreviewModel::kKindTransfer:
          kind = ExchangeIcon(TExchangeIcon::kTransfer);
          break;
        case ImportPreviewModel::kKindNone:
          break;
      }
      const uint64_t group = rows_.GroupNumber(row);
      // Rows outside a split group show the plain kind icon, or nothing for kind none.
      if (group == 0) return kind.isNull() ? QVariant() : QVariant(kind);
      // The key packs the group number above two bits holding the kind, so each group and kind
      // pair is built once.
      const quint64 key = (group << 2) | static_cast<quint64>(rows_.Kind(row));
      auto found = splitIcons_.constFind(key);
      if (found == splitIcons_.constEnd())
        found = splitIcons_.insert(key, SplitPartIcon(kind, group));
      return *found;
    }
    case ImportPreviewModel::kColumnSourceAccount:
      if (t.sourceAccountId == 0) return QVariant();
      return CategoryIcon(static_cast<int>(db_.GetAccountIcon(t.sourceAccountId)));
    case ImportPreviewModel::kColumnTargetAccount:
      if (t.targetAccountId == 0) return QVariant();
      return CategoryIcon(static_cast<int>(db_.GetAccountIcon(t.targetAccountId)));
    case ImportPreviewModel::kColumnCategory:
    case ImportPreviewModel::kColumnFamilyMember:
    case ImportPreviewModel::kColumnPayee:
    case ImportPreviewModel::kColumnProject: {
      // A name the import will create gets the new-name icon before any stored icon is looked up.
      if (rows_.IsNewName(row, column)) return ExchangeIcon(TExchangeIcon::kNewName);
      const uint64_t ids[] = {t.categoryId, t.familyMemberId, t.payeeId, t.projectId};
      // Indexing by the offset from kColumnCategory relies on the four columns following one
      // another in the order of ids.
      const uint64_t id = ids[column - ImportPreviewModel::kColumnCategory];
      if (id == 0) return QVariant();
      const QIcon icon = CategoryIcon(static_cast<int>(db_.GetCategoryIcon(id)));
      return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case ImportPreviewModel::kColumnStatus:
      switch (t.status) {
        case dalvo::kStatusUncleared:
          return BarIcon(TBarIcon::Uncleared);
        case dalvo::kStatusCleared:
          return BarIcon(TBarIcon::Cleared);
        case dalvo::kStatusReconciled:
          return BarIcon(TBarIcon::Reconciled);
        default:
          return QVariant();
      }
    default:
      return QVariant();
  }
}

QVariant TImportPreviewTable::data(const QModelIndex& index, int role) const {
  // Row indexes past the model's count give an empty value.
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  const int row = index.row();
  const int column = PreviewColumn(index.column());
  if (column < 0) return QVariant();
  switch (role) {
    case Qt::CheckStateRole:
      if (column != ImportPreviewModel::kColumnMark) return QVariant();
      // Marks are read live from the preview model, so SelectAll and ClearAll need only a refresh.
      return rows_.IsMarked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
      if (column == ImportPreviewModel::kColumnMark) return QVariant();
      return Text(row, column);
    case Qt::DecorationRole:
      return Decoration(row, column);
    case Qt::ForegroundRole:
      // Rows that are not sound show dark red, and that colour wins over the grey of duplicates.
      if (!rows_.Row(row).Sound()) return QBrush(QColor(160, 0, 0));
      if (IsDuplicate(row)) return QBrush(Qt::gray);
      return QVariant();
    case Qt::FontRole:
      if (rows_.IsNewName(row, column)) {
        QFont font;
        font.setItalic(true);
        return font;
      }
      return QVariant();
    case Qt::ToolTipRole: {
      // Why the row is unticked, then what the cell itself tells.
      QStringList tips;
      if (!rows_.Row(row).Sound()) tips << rows_.Row(row).problem;
      if (IsDuplicate(row)) tips << rows_.DuplicateReason(row);
      if (rows_.IsNewName(row, column)) tips << ExchangeTexts::NewNameHint();
      if (column == ImportPreviewModel::kColumnDescription && rows_.GroupNumber(row) != 0) {
        tips << ExchangeTexts::SplitHint(rows_.GroupNumber(row));
      }
      // Drops empty texts, for example a missing duplicate reason, so the tooltip has no blank
      // lines.
      tips.removeAll(QString());
      return tips.isEmpty() ? QVariant() : QVariant(tips.join(u'\n'));
    }
    case Qt::TextAlignmentRole:
      if (column == ImportPreviewModel::kColumnAmountOut ||
          column == ImportPreviewModel::kColumnAmountIn) {
        return QVariant(static_cast<int>(Qt::AlignRight | Qt::AlignVCenter));
      }
      return QVariant();
    default:
      return QVariant();
  }
}

bool TImportPreviewTable::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || PreviewColumn(index.column()) != ImportPreviewModel::kColumnMark ||
      role != Qt::CheckStateRole) {
    return false;
  }
  // The mark goes straight into the preview model, which is where the dialog reads marks from.
  rows_.SetMarked(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags TImportPreviewTable::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Only the mark column is checkable; no cell is editable.
  if (PreviewColumn(index.column()) == ImportPreviewModel::kColumnMark) {
    flags |= Qt::ItemIsUserCheckable;
  }
  return flags;
}

QVariant TImportPreviewTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal) {
    const int column = PreviewColumn(section);
    return column < 0 ? QVariant() : QVariant(rows_.Caption(column));
  }
  // Vertical headers number rows from 1: row 0 shows 1.
  return section + 1;
}
