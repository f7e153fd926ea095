/*
 * Holds the users shown in the users window and in the login dialog, and paints their rows.
 * SetUsers replaces the whole list in one model reset. data serves each row's name, comment, icon
 * index and id by role, and names the row with id 0 with the administrator name given along with
 * the list. Both delegates read only these roles, ask LayoutUserRow where the icon and lines go,
 * and clip their drawing to the row. The users-window delegate uses the fixed row colours and a
 * second line for the comment; the login delegate uses the style's palette and draws the name
 * alone.
 */
#include "ui/users/user_list_model.h"

#include <QApplication>
#include <QPainter>

#include "ui/common/category_icons.h"
#include "ui/users/user_row_layout.h"

namespace {

// The size is counted in UTF-16 code units, not bytes, and the units are taken as they are.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The layout leaves the icon rectangle empty when the row's icon index is 0, so nothing is drawn
// then.
void DrawIcon(QPainter* painter, const QModelIndex& index, const TUserRowLayout& layout) {
  if (layout.icon.isEmpty()) return;
  CategoryIcon(index.data(TUserListModel::kIconRole).toInt()).paint(painter, layout.icon);
}

// The line runs from left to the clip's right edge and is one font line tall. The width is held at
// 0 or more, so a text start past the right edge gives an empty line. A text too wide is cut at
// the right with an ellipsis; for example, right 199 and left 38 give 161 pixels.
void DrawLine(QPainter* painter, const QFontMetrics& metrics, const QRect& clip, int left, int top,
              const QString& text) {
  const QRect line(left, top, std::max(0, clip.right() - left), metrics.height());
  painter->drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    metrics.elidedText(text, Qt::ElideRight, line.width()));
}

}  // namespace

// The reset makes views drop their indexes before the vector is swapped. Pointers from UserAt into
// the old vector do not outlive this call.
void TUserListModel::SetUsers(std::vector<dalvo::TUser> users, QString administratorName) {
  beginResetModel();
  users_ = std::move(users);
  administratorName_ = std::move(administratorName);
  endResetModel();
}

// The pointer points into users_ and holds only until the next SetUsers.
const dalvo::TUser* TUserListModel::UserAt(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return &users_[static_cast<size_t>(row)];
}

// The list is flat: a valid parent has no children.
int TUserListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(users_.size());
}

QVariant TUserListModel::data(const QModelIndex& index, int role) const {
  // An invalid index or an out-of-range row gives an empty QVariant for every role.
  const dalvo::TUser* user = index.isValid() ? UserAt(index.row()) : nullptr;
  if (user == nullptr) return QVariant();
  // The entry with id 0 is shown under the administrator name, not under its stored name.
  const QString name = user->header.id == 0 ? administratorName_ : FromU16(user->name);
  switch (role) {
    case Qt::DisplayRole:
      return name;
    case Qt::AccessibleTextRole:
      // The accessible text is the name alone without a comment, else the name and the comment on
      // two lines.
      return user->comment.empty() ? name : name + QLatin1Char('\n') + FromU16(user->comment);
    case Qt::DecorationRole:
      return CategoryIcon(static_cast<int>(user->iconIndex));
    case kCommentRole:
      return FromU16(user->comment);
    case kIconRole:
      return static_cast<int>(user->iconIndex);
    case kIdRole:
      // The id is given as qulonglong, so readers take it with toULongLong.
      return QVariant::fromValue<qulonglong>(user->header.id);
    default:
      return QVariant();
  }
}

void TUserRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const QRect rect = option.rect;
  // Colours alternate by row index, so rows change shade after a reset or re-sort.
  const TUserRowColours colours =
      UserRowColours(index.row(), (option.state & QStyle::State_Selected) != 0);
  const QString comment = index.data(TUserListModel::kCommentRole).toString();
  const QFontMetrics metrics(option.font);
  const TUserRowLayout layout =
      LayoutUserRow(rect, QSize(kUserIconSize, kUserIconSize), metrics.height(),
                    index.data(TUserListModel::kIconRole).toInt() != 0, !comment.isEmpty());
  // save and restore return the pen, font and clip to the caller for the next item. The clip is
  // set after the separator is drawn on the row's bottom edge.
  painter->save();
  painter->fillRect(rect, colours.background);
  painter->setPen(colours.line);
  painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  painter->setClipRect(rect);
  DrawIcon(painter, index, layout);
  painter->setFont(option.font);
  painter->setPen(colours.name);
  DrawLine(painter, metrics, rect, layout.textLeft, layout.nameTop,
           index.data(Qt::DisplayRole).toString());
  if (layout.commentTop >= 0) {
    painter->setPen(colours.comment);
    DrawLine(painter, metrics, rect, layout.textLeft, layout.commentTop, comment);
  }
  painter->restore();
}

QSize TUserRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  // The width comes from the base style; the height always holds two text lines.
  return QSize(base.width(), UsersRowHeight(QFontMetrics(option.font).height()));
}

void TLoginUserDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QRect rect = option.rect;
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  const QPalette& palette = option.palette;
  const QFontMetrics metrics(option.font);
  const TUserRowLayout layout =
      LayoutUserRow(rect, QSize(kUserIconSize, kUserIconSize), metrics.height(),
                    index.data(TUserListModel::kIconRole).toInt() != 0, false);
  painter->save();
  painter->fillRect(rect, selected ? palette.highlight() : palette.base());
  painter->setClipRect(rect);
  DrawIcon(painter, index, layout);
  painter->setFont(option.font);
  painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
  DrawLine(painter, metrics, rect, layout.textLeft, layout.nameTop,
           index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize TLoginUserDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const QSize base = QStyledItemDelegate::sizeHint(option, index);
  const QFontMetrics metrics(option.font);
  // A one-pixel-high row of the base width is laid out only to learn where the text starts, so the
  // icon height and the text height are passed as 0.
  const int textLeft = LayoutUserRow(QRect(0, 0, base.width(), 1), QSize(kUserIconSize, 0), 0,
                                     index.data(TUserListModel::kIconRole).toInt() != 0, false)
                           .textLeft;
  // The width adds 8 pixels of room after the name; for example, text starting at 34 and a
  // 60-pixel name give 102.
  return QSize(textLeft + metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 8,
               LoginItemHeight(metrics.height()));
}
