#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <cstdint>
#include <vector>

#include "db/entries/user.h"

// Users as rows: the name (the administrator's display name for user id 0),
// the comment, the icon and the id. The login dialog lists the
// administrator first; the users window lists the user entries only.
class TUserListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum TRole {
    kCommentRole = Qt::UserRole + 1,
    kIconRole,
    kIdRole,
  };

  using QAbstractListModel::QAbstractListModel;

  void SetUsers(std::vector<dalvo::TUser> users, QString administratorName);
  const std::vector<dalvo::TUser>& Users() const { return users_; }
  // The user of a row, or null outside the list.
  const dalvo::TUser* UserAt(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<dalvo::TUser> users_;
  QString administratorName_;
};

// Draws a row of the users window: the icon, the name and, when there is
// one, the comment on a second line, in the fixed colours of the
// owner-drawn lists.
class TUserRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Draws an item of the login dialog's user list: the icon and the name on
// the style's normal or highlighted background.
class TLoginUserDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The size of the user icons in both lists.
constexpr int kUserIconSize = 24;
