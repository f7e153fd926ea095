/*
 * Draws the loan editor's account list. Row 0 and any row past the end of the account vector use
 * the default drawing. Row r from 1 to N draws account r−1 with the shared account drawing. Every
 * row is at least 29 pixels high.
 */
#include "ui/loans/loan_account_delegate.h"

#include <QPainter>
#include <algorithm>

#include "ui/common/account_item.h"

namespace {

// The height of an account line.
constexpr int kItemHeight = 29;

}  // namespace

void TLoanAccountDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const int row = index.row();
  // With 3 accounts, rows 1 to 3 draw accounts 0 to 2, while rows 0 and 4 fall back to the default
  // drawing.
  if (row < 1 || static_cast<size_t>(row) > accounts_->size()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // Save and restore keep the font change from carrying over to the rows painted after this one.
  painter->save();
  painter->setFont(option.font);
  DrawAccountItem(painter, row - 1, option.rect, option.state & QStyle::State_Selected, false,
                  (*accounts_)[static_cast<size_t>(row - 1)], option.palette);
  painter->restore();
}

QSize TLoanAccountDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setHeight(std::max(size.height(), kItemHeight));
  return size;
}
