#include "ui/exchange/import_preview_table.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QStringList>

#include "db/file/database.h"
#include "exchange/import_preview.h"
#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/exchange/exchange_icons.h"
#include "ui/exchange/exchange_texts.h"

using ExportUtils::ImportPreviewModel;

TImportPreviewTable::TImportPreviewTable(const dalvo::TDataBase& db, ImportPreviewModel& rows,
                                         QObject* parent)
    : QAbstractTableModel(parent), db_(db), rows_(rows) {}

void TImportPreviewTable::SetDuplicates(std::vector<bool> duplicates) {
  duplicates_ = std::move(duplicates);
  if (rowCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
}

bool TImportPreviewTable::IsDuplicate(int row) const {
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
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

int TImportPreviewTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_.RowCount();
}

int TImportPreviewTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ImportPreviewModel::kColumnCount;
}

QVariant TImportPreviewTable::Text(int row, int column) const {
  if (column == ImportPreviewModel::kColumnStatus) {
    switch (rows_.Row(row).transaction.status) {
      case dalvo::kStatusUncleared:
        return GetLocalizedText(2066, QStringLiteral("Uncleared"));
      case dalvo::kStatusCleared:
        return GetLocalizedText(2050, QStringLiteral("Cleared"));
      case dalvo::kStatusReconciled:
        return GetLocalizedText(2067, QStringLiteral("Reconciled"));
      default:
        return QVariant();
    }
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
      if (group == 0) return kind.isNull() ? QVariant() : QVariant(kind);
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
      if (rows_.IsNewName(row, column)) return ExchangeIcon(TExchangeIcon::kNewName);
      const uint64_t ids[] = {t.categoryId, t.familyMemberId, t.payeeId, t.projectId};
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
  if (!index.isValid() || index.row() >= rowCount()) return QVariant();
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::CheckStateRole:
      if (column != ImportPreviewModel::kColumnMark) return QVariant();
      return rows_.IsMarked(row) ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
      if (column == ImportPreviewModel::kColumnMark) return QVariant();
      return Text(row, column);
    case Qt::DecorationRole:
      return Decoration(row, column);
    case Qt::ForegroundRole:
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
  if (!index.isValid() || index.column() != ImportPreviewModel::kColumnMark ||
      role != Qt::CheckStateRole) {
    return false;
  }
  rows_.SetMarked(index.row(), value.toInt() == Qt::Checked);
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags TImportPreviewTable::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (index.column() == ImportPreviewModel::kColumnMark) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant TImportPreviewTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal) return rows_.Caption(section);
  return section + 1;
}
