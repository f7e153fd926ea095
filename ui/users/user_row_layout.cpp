/*
 * Computes where a user row's icon and texts go, the fixed row colours, and the heights and button
 * width of the users' lists. The icon sits 4 pixels in and is centred vertically. Text starts at
 * the icon width plus 10 from the item's left, or 4 without an icon; for example, a 24-pixel icon
 * gives 34.
 */
#include "ui/users/user_row_layout.h"

#include <algorithm>

#include "services/clamp.h"

namespace {

constexpr int kInset = 4;
constexpr int kIconGap = 10;

}  // namespace

TUserRowLayout LayoutUserRow(const QRect& item, QSize iconSize, int textHeight, bool hasIcon,
                             bool hasComment) {
  TUserRowLayout layout;
  const int h = item.height();
  if (hasIcon) {
    layout.icon =
        QRect(QPoint(item.left() + kInset, item.top() + (h - iconSize.height()) / 2), iconSize);
    layout.textLeft = item.left() + iconSize.width() + kIconGap;
  } else {
    layout.textLeft = item.left() + kInset;
  }
  if (!hasComment) {
    layout.nameTop = item.top() + (h - textHeight) / 2;
    return layout;
  }
  // With a comment, each line is centred in its half and moved 1 pixel toward the middle. For
  // example, height 36 and text height 16 give half 18, nameTop top+2 and commentTop top+18.
  const int half = h / 2;
  layout.nameTop = item.top() + (half - textHeight) / 2 + 1;
  layout.commentTop = item.top() + (half - textHeight) / 2 + half - 1;
  return layout;
}

TUserRowColours UserRowColours(int row, bool selected) {
  if (selected)
    return {QColor(102, 167, 232), QColor(96, 144, 229), QColor(Qt::white), QColor(Qt::white)};
  return {row % 2 == 0 ? QColor(Qt::white) : QColor(240, 240, 240), QColor(224, 224, 224),
          QColor(Qt::black), QColor(68, 68, 68)};
}

int UsersRowHeight(int textHeight) { return std::max(36, 2 * textHeight + 4); }

int LoginItemHeight(int textHeight) { return std::max(26, textHeight + 6); }

int UsersButtonsWidth(std::initializer_list<int> captionWidths) {
  int widest = 50;
  for (int width : captionWidths) widest = std::max(widest, width);
  // For example, captions of 80 give 132; all captions under 50 give 102.
  return Clamp(widest + 52, 100, 250);
}
