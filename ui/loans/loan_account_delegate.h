#pragma once

#include <QStyledItemDelegate>
#include <vector>

#include "db/entries/account.h"

// The lines of the loan editor's account list: "none" on the first, then one
// account line per account as every account list draws it.
class TLoanAccountDelegate : public QStyledItemDelegate {
 public:
  TLoanAccountDelegate(const std::vector<dalvo::TAccount>* accounts, QObject* parent)
      : QStyledItemDelegate(parent), accounts_(accounts) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const std::vector<dalvo::TAccount>* accounts_;
};
