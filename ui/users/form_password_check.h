#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// Asks for one password. In its checking use it logs the administrator in
// with the database password (the database has no user entries); in its
// asking use it only collects the password of another database file, for a
// synchronisation or an import the engine refused for a wrong password.
//
// The typed password goes to the engine's login and is never compared or
// kept here. A wrong one warns "Invalid password!", empties the field and
// keeps the dialog open; the person may retry any number of times.
class TFormPasswordCheck : public QDialog {
  Q_OBJECT

 public:
  explicit TFormPasswordCheck(QWidget* owner);

  // Logs the administrator in: at once, without showing anything, when the
  // database has no password; else once the password was typed, with the
  // hint shown. False when cancelled or closed (nobody is logged in then).
  bool Check(TSession& session);
  // Runs the dialog with an empty field; true with the typed text in
  // password (any text, an empty one too), false when cancelled, with
  // password unchanged.
  bool AskPassword(QString& password);

  // The same as one call each, for the main window's hooks.
  static bool CheckDatabasePassword(QWidget* owner, TSession& session);
  static bool AskOtherPassword(QWidget* owner, QString& password);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BtOkClick();

  TSession* session_ = nullptr;  // set while checking; null while asking
  QLabel* passwordLabel_;
  QLineEdit* password_;
  QLabel* hint_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
