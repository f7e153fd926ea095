#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <cstdint>
#include <vector>

#include "db/entries/currency.h"

// The rows of the currencies window: one currency each, in the order given.
// A row shows the name (with a mark when the currency is the default) and
// the code at the right; disabled currencies are drawn in grey.
class TCurrencyListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum TRole {
    kCodeRole = Qt::UserRole + 1,
    kEnabledRole,
    kDefaultRole,
    kIdRole,
  };

  using QAbstractListModel::QAbstractListModel;

  void SetCurrencies(std::vector<dalvo::TCurrency> currencies, uint64_t defaultId);
  // Moves the default mark without refilling.
  void SetDefaultCurrency(uint64_t defaultId);
  const std::vector<dalvo::TCurrency>& Currencies() const { return currencies_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<dalvo::TCurrency> currencies_;
  uint64_t defaultId_ = 0;
};

// Draws a currency row in the fixed colours of the owner-drawn lists: rows
// alternate between white and a light grey with a line below, a selected row
// is blue with white text.
class TCurrencyRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TCurrencyRowDelegate(QIcon defaultMark, QObject* parent = nullptr)
      : QStyledItemDelegate(parent), defaultMark_(std::move(defaultMark)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QIcon defaultMark_;
};
