#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <initializer_list>

// Where a user's icon and texts go in a row of the users window (name, with
// the comment on a second line when there is one) and in an item of the
// login dialog's user list (the name alone). Halves are integer divisions.
struct TUserRowLayout {
  QRect icon;           // empty when the user has no icon
  int textLeft = 0;     // both lines start here
  int nameTop = 0;      // top of the first line
  int commentTop = -1;  // top of the second line; -1 without one
};

// item: the row's rectangle; iconSize: the icon list's image size;
// textHeight: the height of a line of text.
TUserRowLayout LayoutUserRow(const QRect& item, QSize iconSize, int textHeight, bool hasIcon,
                             bool hasComment);

// The fixed colours of the owner-drawn users list: rows alternate between
// white and a light grey with a line below; a selected row is blue with
// white text.
struct TUserRowColours {
  QColor background;
  QColor line;
  QColor name;
  QColor comment;
};
TUserRowColours UserRowColours(int row, bool selected);

// Row heights that hold the lines at the font's size, never below the
// designed heights (36 for a users row, 26 for a login item).
int UsersRowHeight(int textHeight);
int LoginItemHeight(int textHeight);

// Width of the users window's button column: the widest of the button
// captions (at least 50 pixels) plus room for the icon and margins, limited
// to 100..250.
int UsersButtonsWidth(std::initializer_list<int> captionWidths);
