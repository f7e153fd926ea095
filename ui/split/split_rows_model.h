#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "db/entries/transaction.h"
#include "ui/split/split_columns.h"
#include "ui/split/split_row_math.h"

namespace dalvo {
class TDataBase;
}

// The rows of the split grid over the parts of one split: model row i shows
// part i, and the row after the last part is the totals line. Grid columns
// follow the column tags (two fixed command columns first). Every amount is
// shown in the currency of the split's account; the parts keep their amounts
// without tax while the editor runs.
//
// A number typed into a row that did not read is kept with the row as its
// text (per field) and the row is marked until a number replaces it; the
// editor stores nothing while a row is marked.
class TSplitRowsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The number fields of a row that can hold a text that does not read.
  enum TNumberField { kPriceField = 0, kQuantityField = 1, kAmountField = 2, kTaxField = 3 };

  explicit TSplitRowsModel(dalvo::TDataBase& db, QObject* parent = nullptr);

  // --- The parts ---

  const std::vector<dalvo::TTransaction>& Parts() const { return parts_; }
  int PartCount() const { return static_cast<int>(parts_.size()); }
  bool IsPartRow(int row) const { return row >= 0 && row < PartCount(); }
  dalvo::TTransaction& Part(int row) { return parts_[static_cast<size_t>(row)]; }
  // Replaces every part (loading a split); marks go.
  void SetParts(std::vector<dalvo::TTransaction> parts);
  void AppendPart(const dalvo::TTransaction& part);
  void RemovePart(int row);
  // A change of every part, or of one: its cells and the totals line are
  // shown again.
  void PartsChanged();
  void PartChanged(int row);

  // Runs a change on every part (the header's menus, the tax rate, the
  // split account) and shows them again.
  template <class F>
  void ChangeAll(F change) {
    change(parts_);
    PartsChanged();
  }

  uint64_t SplitAccount() const { return splitAccount_; }
  void SetSplitAccount(uint64_t accountId);
  SplitMath::TTotals Totals() const { return SplitMath::Totals(parts_, splitAccount_); }

  // --- Texts that did not read ---

  // The text of a field that did not read; empty when it reads.
  QString BadText(int row, TNumberField field) const;
  void SetBadText(int row, TNumberField field, const QString& text);
  // The first marked row, -1 when none.
  int FirstBadRow() const;
  // The caption of the first field of a row that does not read, empty when
  // every field reads.
  QString BadFieldCaption(int row) const;

  // --- Columns ---

  const std::vector<uint8_t>& ColumnTags() const { return tags_; }
  void SetColumnTags(std::vector<uint8_t> tags);
  // The tag of a data column; -1 for the fixed columns and beyond the end.
  int TagOf(int column) const;
  // The first grid column showing a tag, -1 when none does.
  int ColumnOf(uint8_t tag) const;
  void SetCaptions(const SplitColumn::TCaptions& captions);
  QString Caption(int tag) const { return SplitColumn::Caption(captions_, tag); }

  // The row that carries the current-row marker.
  void SetCurrentRow(int row);

  // --- Texts as the grid shows them ---

  QString FormatAmount(double amount) const;
  QString FormatAmountIn(double amount, uint64_t accountId) const;
  static QString FormatQuantity(double quantity);
  // A directory item's name and icon index; false for no visible item.
  bool DirectoryItem(uint64_t id, QString& name, uint32_t& icon) const;

  // QAbstractTableModel
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The custom check field of a part is a tick a screen reader reads and
  // sets: setting it asks the editor (TickRequested), which changes the part
  // as a click on the cell's button does.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 signals:
  // The tick of a part's custom check field is to be turned over.
  void TickRequested(int row);

 private:
  bool IsTick(const QModelIndex& index) const;
  QVariant PartData(const dalvo::TTransaction& part, int row, int column, int role) const;
  QVariant TotalsData(int column, int role) const;
  QString PartText(const dalvo::TTransaction& part, int row, uint8_t tag) const;
  bool RowIsBad(int row) const;

  dalvo::TDataBase& db_;
  std::vector<dalvo::TTransaction> parts_;
  std::vector<std::array<QString, 4>> bad_;  // per part
  std::vector<uint8_t> tags_;
  SplitColumn::TCaptions captions_;
  uint64_t splitAccount_ = 0;
  int currentRow_ = -1;
};
