/*
 * Lays out and paints the owner-drawn account line. AccountItemLayout turns a row rectangle into
 * colours, the group gutter, rule lines and the positions of the icons and the name, and
 * DrawAccountItem paints that layout using the painter's font metrics. AccountItemWidth measures
 * the same pieces, so the delegate's size hint and FitAccountList's popup width agree with what is
 * drawn. TAccountItemDelegate maps each view row to the account at that index of a borrowed
 * vector.
 */
#include "ui/common/account_item.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "ui/common/category_icons.h"

namespace {

constexpr int kIconSize = 24;
constexpr int kGutter = 30;
constexpr int kItemHeight = 29;
constexpr int kNameOffset = 34;  // from the line's (or gutter's) left to the name
constexpr int kNameEndMargin = 6;

}  // namespace

TAccountItemLayout AccountItemLayout(int index, const QRect& rect, bool selected, bool comboEdit,
                                     const dalvo::TAccount& account, const QPalette& palette,
                                     int iconHeight, int textHeight) {
  TAccountItemLayout layout;
  int left = rect.left();
  const int top = rect.top();
  const int right = rect.left() + rect.width();
  const int bottom = rect.top() + rect.height();
  const int height = rect.height();
  // Centres the icon vertically, one pixel lower; for example, a 29-pixel row and a 24-pixel icon
  // give (29 - 24) / 2 + 1 = 3.
  const int iconOffset = (height - iconHeight) / 2 + 1;

  if (selected) {
    layout.background = palette.color(QPalette::Highlight);
    layout.text = palette.color(QPalette::HighlightedText);
  } else {
    // Unselected list rows alternate between light grey on odd indexes and white on even ones; the
    // combo box's edit part uses the palette's base colour instead.
    layout.background = comboEdit ? palette.color(QPalette::Base)
                                  : (index % 2 ? QColor(247, 247, 247) : QColor(Qt::white));
    layout.text = palette.color(QPalette::Text);
  }

  // A non-zero firstOfGroup marks a group's first account: in a list, only that row gets the group
  // icon and a dark rule across the full width.
  const bool first = account.firstOfGroup != 0;
  if (account.hasGroup) {
    layout.gutter = QRect(left, top, kGutter, height);
    if (comboEdit || first) layout.groupIcon = QPoint(left + 3, top + iconOffset);
    const QColor dark(144, 144, 144);
    layout.lines.push_back({QPoint(left + kGutter, top), QPoint(left + kGutter, bottom), dark});
    if (!comboEdit && first) layout.lines.push_back({QPoint(left, top), QPoint(right, top), dark});
    // Everything after the gutter starts one pixel past its divider; for a grouped account the
    // icon lands at rect.left + 34 and the name at rect.left + 65.
    left += kGutter + 1;
  }
  // Other list rows except row 0 get a light rule on top, starting after the gutter; a group's
  // first row already has the dark rule.
  if (!first && !comboEdit && index != 0) {
    layout.lines.push_back({QPoint(left, top), QPoint(right, top), QColor(192, 192, 192)});
  }
  layout.icon = QPoint(left + 3, top + iconOffset);
  layout.name = QPoint(left + kNameOffset, top + (height - textHeight) / 2 + 1);
  return layout;
}

// Mirrors the layout: 30 for the gutter plus 1 for its divider, 34 to the name, the name's
// advance, and a 6-pixel margin; a grouped account with a 100-pixel name needs 31 + 34 + 100 + 6 =
// 171.
int AccountItemWidth(const dalvo::TAccount& account, const QFontMetrics& metrics) {
  return (account.hasGroup ? kGutter + 1 : 0) + kNameOffset +
         metrics.horizontalAdvance(QString::fromStdU16String(account.name)) + kNameEndMargin;
}

void DrawAccountItem(QPainter* painter, int index, const QRect& rect, bool selected, bool comboEdit,
                     const dalvo::TAccount& account, const QPalette& palette, bool showIcons) {
  const QFontMetrics metrics = painter->fontMetrics();
  const TAccountItemLayout layout = AccountItemLayout(index, rect, selected, comboEdit, account,
                                                      palette, kIconSize, metrics.height());
  painter->save();
  painter->fillRect(rect, layout.background);
  if (!layout.gutter.isEmpty()) painter->fillRect(layout.gutter, QColor(224, 224, 224));
  // groupIcon keeps its (-1, -1) default when the layout places no group icon, so a negative x
  // skips it.
  if (showIcons && layout.groupIcon.x() >= 0) {
    CategoryIcon(static_cast<int>(account.groupIcon))
        .paint(painter, QRect(layout.groupIcon, QSize(kIconSize, kIconSize)));
  }
  for (const TAccountItemLayout::Line& line : layout.lines) {
    painter->setPen(line.colour);
    painter->drawLine(line.from, line.to);
  }
  if (showIcons) {
    CategoryIcon(static_cast<int>(account.iconIndex))
        .paint(painter, QRect(layout.icon, QSize(kIconSize, kIconSize)));
  }
  painter->setPen(layout.text);
  const QString name = QString::fromStdU16String(account.name);
  // The text area runs from the name's top-left corner to the row's bottom-right corner; a name
  // too wide for it is elided on the right.
  const QRect textRect(layout.name, QPoint(rect.right(), rect.bottom()));
  painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    metrics.elidedText(name, Qt::ElideRight, textRect.width()));
  painter->restore();
}

TAccountItemDelegate::TAccountItemDelegate(const std::vector<dalvo::TAccount>* accounts,
                                           QObject* parent)
    : QStyledItemDelegate(parent), accounts_(accounts) {}

void TAccountItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const int row = index.row();
  // A null vector or a row outside it draws nothing.
  if (!accounts_ || row < 0 || row >= static_cast<int>(accounts_->size())) return;
  painter->save();
  painter->setFont(option.font);
  // List rows are never the combo box's edit part, so comboEdit is false; selection comes from the
  // view's option state.
  DrawAccountItem(painter, row, option.rect, option.state & QStyle::State_Selected, false,
                  (*accounts_)[static_cast<size_t>(row)], option.palette);
  painter->restore();
}

QSize TAccountItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  const int row = index.row();
  if (!accounts_ || row < 0 || row >= static_cast<int>(accounts_->size()))
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight);
  return QSize(AccountItemWidth((*accounts_)[static_cast<size_t>(row)], option.fontMetrics),
               kItemHeight);
}

void FitAccountList(QComboBox* box) {
  QAbstractItemView* list = box->view();
  // sizeHintForColumn asks the delegate for each row's hint, so this is the widest account line
  // plus the view's frame on both sides.
  int width = list->sizeHintForColumn(0) + 2 * list->frameWidth();
  // The popup shows a scroll bar only when there are more items than it can show at once, so only
  // then is its width added.
  if (box->count() > box->maxVisibleItems())
    width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  list->setMinimumWidth(width);
}
