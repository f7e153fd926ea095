#pragma once

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TSession;

// The user editor: name, notes, password, password hint and icon of a user
// entry. The password field is always empty (a stored password is never
// shown; "(unchanged)" says one is set): a typed password replaces the
// stored one, "No password" removes it, an empty field keeps it.
//
// A new user takes the logged-in user's default currency, focused account
// and period. The users window is its caller:
//
//   TFormEditUser editor(session, this);
//   if (editor.Execute(id) != 0) FillList();
class TFormEditUser : public QDialog {
  Q_OBJECT

 public:
  TFormEditUser(TSession& session, QWidget* owner);

  // Edits the user entry of the id, or a new user for 0. On OK the user is
  // stored in one undo step (add, or edit) with its password and the id
  // returned; 0 when cancelled, when there is no such user, or when the
  // engine refused the change (which is reported).
  uint64_t Execute(uint64_t userId);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BtIconClick();
  void NoPasswordClick();
  void LimitComment();
  void ShowIcon();

  TSession& session_;
  int32_t icon_ = 0;
  QToolButton* iconButton_;
  QLineEdit* name_;
  QPlainTextEdit* comment_;
  QLineEdit* password_;
  QCheckBox* noPassword_;
  QLineEdit* hint_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
