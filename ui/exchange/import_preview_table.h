#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <vector>

namespace dalvo {
class TDataBase;
}
namespace ExportUtils {
class ImportPreviewModel;
}

// The import preview's rows as a table for a view: the check mark of each
// row in the first column (Qt::CheckStateRole, which the user may flip), then
// the cells of the preview model with the icons of the row's kind, accounts,
// directory items and status. Only the columns the preview shows are in the
// table (ImportPreviewModel::IsColumnShown, as the rows stand when it is
// made), so a screen reader walks what the screen shows. Rows that repeat
// stored transactions are grey; names the import will create are in
// italics. Header clicks sort nothing.
class TImportPreviewTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  TImportPreviewTable(const dalvo::TDataBase& db, ExportUtils::ImportPreviewModel& rows,
                      QObject* parent = nullptr);

  // The rows found to repeat stored transactions, in row order.
  void SetDuplicates(std::vector<bool> duplicates);
  bool IsDuplicate(int row) const;
  void SelectAll();
  void ClearAll();
  // The preview model's column (ImportPreviewModel::kColumn...) at a column
  // of the table, and the table's column of one (-1: not shown).
  int PreviewColumn(int column) const;
  int ColumnOf(int previewColumn) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  QVariant Text(int row, int column) const;
  QVariant Decoration(int row, int column) const;
  void MarksChanged();

  const dalvo::TDataBase& db_;
  ExportUtils::ImportPreviewModel& rows_;
  std::vector<bool> duplicates_;
  // The preview model's columns shown, in order.
  std::vector<int> columns_;
  mutable QHash<quint64, QIcon> splitIcons_;  // by kind and group number
};
