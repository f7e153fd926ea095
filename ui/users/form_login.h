#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSession;
class TUserListModel;

// The login dialog of a database with user entries: the person picks a user
// (the administrator first, then the users by id, each with its icon) and
// types that user's password; the user's hint follows the choice. The
// engine's login checks the password and makes the user current; a wrong
// one warns "Invalid password!", empties the field and keeps the dialog
// open. The position of the user who logged in last is kept in section
// "LoginFrom", key "User", and preselected next time.
class TFormLogin : public QDialog {
  Q_OBJECT

 public:
  TFormLogin(TSession& session, QWidget* owner);

  // Fills and runs the dialog; true when a user logged in, false when it
  // was cancelled or closed.
  bool Execute();

  // The same as one call, for the main window's hook.
  static bool LoginUser(QWidget* owner, TSession& session);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BtOkClick();
  void CBUserChange();
  uint64_t SelectedUser() const;

  TSession& session_;
  TUserListModel* users_;
  QLabel* userLabel_;
  QComboBox* user_;
  QLabel* passwordLabel_;
  QLineEdit* password_;
  QLabel* hint_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
