#pragma once

// Helpers of the users' window tests: a database with users of the test's
// own, the bytes of its file, and steps run on dialogs opened from others.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class QTimer;

#include "ui/support/window_test_support.h"

namespace users_test {

struct TNewUser {
  QString name = {};
  QString password = {};  // empty: none
  QString hint = {};
  QString comment = {};
  uint32_t icon = 0;
};

// Adds a user entry as the administrator, in a step that is then dropped,
// and sets its password through the engine; the new id.
uint64_t AddUser(TSession& session, const TNewUser& user);

// A new database in the test's folder holding the users the test adds.
window_test::TTestDatabase NewDatabase(window_test::TWindowTestEnvironment& world,
                                       const QString& name = QStringLiteral("users.ovd"));

// Saves the database and opens it again, as a later start of the program
// would (nobody logged in yet beyond the administrator of the open).
bool SaveAndReopen(window_test::TTestDatabase& data);

QByteArray FileBytes(const QString& path);
// Overwrites the database password field of a closed file's header (offset
// 80: the length, then 60 UTF-16 code units) with a value as a file of an
// older program, or a damaged one, holds it; false when it cannot.
bool PutStoredPassword(const QString& path, const std::u16string& stored);
// Whether the bytes hold the text in UTF-16 (little-endian) or in UTF-8.
bool HoldsText(const QByteArray& bytes, const QString& text);

// Runs step on the modal dialog of that object name once it is the active
// modal widget (a dialog opened from another one); a dialog of another name
// is left alone.
void WhenDialogShown(const QString& objectName, std::function<void(QWidget*)> step);

// Watches for modal dialogs while it lives: each one that shows is
// recorded and cancelled. For steps that must show none.
class TDialogWatch {
 public:
  TDialogWatch();
  ~TDialogWatch();
  TDialogWatch(const TDialogWatch&) = delete;
  TDialogWatch& operator=(const TDialogWatch&) = delete;

  // Lets pending events run, then tells how many dialogs showed.
  int Shown();

 private:
  QTimer* timer_;
  int shown_ = 0;
};

// Types text into a field as key clicks and presses the dialog's OK.
void TypeAndPressOk(QWidget* dialog, const char* field, const QString& text);
void PressButton(QWidget* dialog, const char* name);

}  // namespace users_test
