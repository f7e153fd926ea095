#pragma once

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QStyledItemDelegate>
#include <vector>

#include "db/entries/account.h"

class QComboBox;
class QFontMetrics;
class QPainter;

// The owner-drawn account line of every list and combo box of accounts:
// alternating stripes, the account's icon and name, and the accounts of one
// account group set off by a grey 30-pixel gutter that carries the group's
// icon beside the first of them. The group marks come from the account list
// query (TDalvoDB::GetAccounts).
struct TAccountItemLayout {
  struct Line {
    QPoint from;
    QPoint to;
    QColor colour;
  };
  QColor background;
  QColor text;
  QRect gutter;              // empty for an account outside any group
  QPoint groupIcon{-1, -1};  // where the group's icon goes; (-1, -1) none
  std::vector<Line> lines;   // the gutter's divider and the top rules
  QPoint icon;               // the account's icon
  QPoint name;               // the top left of the name
};

// Where everything of one line goes. comboEdit: the edit part of a combo
// box (the group's icon on every grouped account, no top rule).
TAccountItemLayout AccountItemLayout(int index, const QRect& rect, bool selected, bool comboEdit,
                                     const dalvo::TAccount& account, const QPalette& palette,
                                     int iconHeight, int textHeight);

// The width a line needs to show the account's name whole: the group's
// gutter, the account's icon and the name.
int AccountItemWidth(const dalvo::TAccount& account, const QFontMetrics& metrics);

// Draws one line; with showIcons false no icon is drawn.
void DrawAccountItem(QPainter* painter, int index, const QRect& rect, bool selected, bool comboEdit,
                     const dalvo::TAccount& account, const QPalette& palette,
                     bool showIcons = true);

// Draws the rows of a list of accounts as account lines, row i showing
// element i of the given vector (which must outlive the delegate's use).
class TAccountItemDelegate : public QStyledItemDelegate {
 public:
  TAccountItemDelegate(const std::vector<dalvo::TAccount>* accounts, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const std::vector<dalvo::TAccount>* accounts_;
};

// Widens the open list of a combo box of account lines (after it was filled)
// to its widest line, with room for the list's scroll bar when it has one;
// the closed box keeps its own width.
void FitAccountList(QComboBox* box);
