#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSession;

// The shell's own password prompt, used to log in when a database is opened
// and to ask the password of another database file. The password is checked
// by the engine's login (never compared here); a wrong one warns "Invalid
// password!", empties the field and keeps the dialog open.
class TFormPasswordPrompt : public QDialog {
  Q_OBJECT

 public:
  // Logs the administrator in: at once when the database has no password,
  // else after asking it with the password hint shown. False when cancelled.
  static bool CheckDatabasePassword(QWidget* parent, TSession& session);
  // Lets one of the users (the administrator first) log in with the
  // password; remembers the position chosen (section "LoginFrom", key "User").
  static bool LoginUser(QWidget* parent, TSession& session);
  // Asks a password without checking it; true with the typed text.
  static bool AskPassword(QWidget* parent, QString& password);

 private:
  enum TMode { kCheck, kLogin, kAsk };
  TFormPasswordPrompt(QWidget* parent, TSession* session, TMode mode);

  void FillUsers();
  void ShowHint();
  void OkClicked();
  uint64_t SelectedUser() const;

  TSession* session_;
  TMode mode_;
  std::vector<uint64_t> userIds_;
  QLabel* userLabel_ = nullptr;
  QComboBox* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* hint_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
