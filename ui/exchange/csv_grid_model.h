#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace ExportUtils {
struct CsvTable;
}

// The rows of a CSV or text file as the import dialog's grid shows them,
// from the first row to import on: the file's row numbers down the side and
// each column's type across the top. The grid shows at most kMaxRows rows
// and kMaxColumns columns; the import itself reads them all.
class TCsvGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kMaxRows = 1000;
  static constexpr int kMaxColumns = 200;

  explicit TCsvGridModel(QObject* parent = nullptr);

  // The table (null: nothing shown), which must outlive its use here, and the
  // 1-based row of the file the grid starts with.
  void SetTable(const ExportUtils::CsvTable* table, int firstRow);
  void SetFirstRow(int firstRow);
  // The captions of the columns, in file order.
  void SetCaptions(const QStringList& captions);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 private:
  const ExportUtils::CsvTable* table_ = nullptr;
  int firstRow_ = 1;
  QStringList captions_;
};
