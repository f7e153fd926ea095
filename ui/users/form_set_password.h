#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// Lets the logged-in user change the own password and hint: a user those of
// the own user entry, the administrator the database password and its hint.
// The password fields open empty (a stored password is never shown) with
// the hint filled in; leaving both empty keeps the password, "No password"
// removes it, and a password that differs from its confirmation is refused
// with "Password and Confirm not equal!". A user's change is one undo step;
// the administrator's cannot be undone.
//
//   TSetPasswordForm::Execute(mainWindow, session);
class TSetPasswordForm : public QDialog {
  Q_OBJECT

 public:
  TSetPasswordForm(TSession& session, QWidget* owner);

  // Fills and runs the dialog; true when a change was stored (or nothing
  // needed storing) and the dialog ended with OK.
  bool Execute();

  // The same as one call, for the main window's command.
  static bool Execute(QWidget* owner, TSession& session);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BtOkClick();
  void NoPasswordClick();

  TSession& session_;
  QLineEdit* password_;
  QLineEdit* confirm_;
  QCheckBox* noPassword_;
  QLineEdit* hint_;
  QLabel* note_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
