#pragma once

#include <QDialog>
#include <cstdint>

class QListView;
class QPushButton;
class QWidget;
class TSession;
class TUserListModel;

// The administrator's list of the users of the open database (the user
// entries; the administrator is built in and not listed), each row with its
// icon, its name and its notes, and the commands Add, Edit, Delete and
// Close. Each add, edit and delete is one undo step.
//
// Before the first user is added to a database whose password is empty,
// the administrator sets one: with users, the login dialog would otherwise
// let anyone in as the administrator.
//
//   TFormUsers::Execute(mainWindow, session);   // nothing for a user
class TFormUsers : public QDialog {
  Q_OBJECT

 public:
  TFormUsers(TSession& session, QWidget* owner);

  // Runs the window modally when the administrator is logged in; returns at
  // once, showing nothing, for anybody else.
  void Execute();
  // Reloads the list; nothing is selected afterwards.
  void FillList();

  // The same as one call, for the main window's command.
  static void Execute(QWidget* owner, TSession& session);

 private:
  void BtAddClick();
  void BtEditClick();
  void BtDelClick();
  void UsersListClick();
  // The id of the selected user, 0 when none is.
  uint64_t Selected() const;
  QPushButton* AddButton(const QString& name, const QString& text);

  TSession& session_;
  TUserListModel* model_;
  QListView* list_;
  QWidget* buttonsPanel_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* exit_;
};
