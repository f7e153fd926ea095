#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TSession;

// The dialogs of other parts of the program that the main window opens, as
// hooks each part fills when it lands (in app/shell_dialogs.cpp, one line
// each). The main window disables a command whose hook is empty. Each hook
// runs its dialog modally with the main window as parent; the main window
// shows the current page again afterwards where the dialog may have changed
// the database.
struct TShellDialogs {
  // --- Logging in (the login and password dialogs of ui/users) ---

  // The database has no user besides the administrator: asks the database
  // password (nothing when there is none) and logs the administrator in;
  // false when cancelled.
  std::function<bool(QWidget*, TSession&)> checkPassword;
  // The database has users: lets one log in; false when cancelled.
  std::function<bool(QWidget*, TSession&)> login;
  // Asks the password of another database file (synchronising or importing
  // it); false when cancelled, else the typed text in the argument.
  std::function<bool(QWidget*, QString& password)> askPassword;

  // --- Menu and tool bar dialogs ---

  std::function<void(QWidget*, TSession&)> setPassword;
  std::function<void(QWidget*, TSession&)> users;
  std::function<void(QWidget*, TSession&)> currencies;
  // The rate download; startAtOnce starts it as soon as the dialog shows.
  std::function<void(QWidget*, TSession&, bool startAtOnce)> downloadRates;
  std::function<void(QWidget*, TSession&)> accounts;
  // A directory: 4 categories, 5 tags, 6 family members, 7 payees, 11 projects.
  std::function<void(QWidget*, TSession&, uint64_t directory)> directories;
  std::function<void(QWidget*, TSession&)> customFields;
  // Reconciliation; accountId 0 preselects none.
  std::function<void(QWidget*, TSession&, uint64_t accountId)> reconciliation;
  std::function<void(QWidget*)> calculator;

  // --- Import and export of files other than databases ---

  // kind: 2 QIF, 3 OFX, 4 CSV, 5 text (the import file filter's index).
  std::function<void(QWidget*, TSession&, const QString& file, int kind)> importFile;
  // kind: 1 QIF, 2 CSV, 3 text; encoding: 0 ANSI, 1 Unicode, 2 Big Endian
  // Unicode, 3 UTF-8.
  std::function<void(QWidget*, TSession&, const QString& file, int kind, int encoding)> exportFile;
};

// The hooks of the process, filled on first use by RegisterShellDialogs.
TShellDialogs& ShellDialogs();
// Fills the hooks with the dialogs that exist.
void RegisterShellDialogs(TShellDialogs& dialogs);
