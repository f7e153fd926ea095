/*
 * Shows a borrowed CsvTable to Qt views, shifted so that grid row 0 is file row firstRow_, and
 * capped at kMaxRows by kMaxColumns. SetTable and SetFirstRow reset the whole model, so views drop
 * every index they hold; SetCaptions only announces changed column headers. The table pointer is
 * never owned here.
 */
#include "ui/exchange/csv_grid_model.h"

#include <algorithm>

#include "exchange/csv_reader.h"

TCsvGridModel::TCsvGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TCsvGridModel::SetTable(const ExportUtils::CsvTable* table, int firstRow) {
  beginResetModel();
  table_ = table;
  // A first row below 1 becomes 1, so the offset firstRow_ - 1 used below never goes negative.
  firstRow_ = std::max(firstRow, 1);
  endResetModel();
}

void TCsvGridModel::SetFirstRow(int firstRow) { SetTable(table_, firstRow); }

void TCsvGridModel::SetCaptions(const QStringList& captions) {
  captions_ = captions;
  if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TCsvGridModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || table_ == nullptr) return 0;
  // Rows left after skipping the first firstRow_ - 1: 50 rows from row 10 show 41, while 5 rows
  // from row 10 give -4, which the clamp turns into 0.
  const qsizetype shown = static_cast<qsizetype>(table_->rows.size()) - (firstRow_ - 1);
  return static_cast<int>(std::clamp<qsizetype>(shown, 0, kMaxRows));
}

int TCsvGridModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid() || table_ == nullptr) return 0;
  return std::min(table_->columnCount, kMaxColumns);
}

QVariant TCsvGridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || table_ == nullptr) return QVariant();
  const size_t row = static_cast<size_t>(firstRow_ - 1 + index.row());
  if (row >= table_->rows.size()) return QVariant();
  const QStringList& cells = table_->rows[row];
  // A row shorter than columnCount shows empty cells past its end.
  return index.column() < cells.size() ? cells[index.column()] : QString();
}

QVariant TCsvGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  // Side headers give file row numbers: with firstRow_ 10, section 0 reads 10.
  if (orientation == Qt::Vertical) return firstRow_ + section;
  return section < captions_.size() ? captions_[section] : QString();
}
