#pragma once

// Shared helpers of the window tests (every tests/ui/<area>/ program links them).
//
// TWindowTestEnvironment   a fixed world for one test: a fixed today and clock
//                          (dalvo::Env()), a temporary folder that the install
//                          folders (data, settings, program) point into, settings
//                          in a temporary INI file, no language file, and message
//                          boxes and file dialogs in test mode (answered from
//                          queues, never shown). Make one first in every test or
//                          fixture, before any window.
// TTestDatabase            a database of the test's own in the temporary folder,
//                          open in its own dalvo::TDataBase, with a TSession over
//                          it; an empty new one, or a copy of a demo database.
// FindChild / FindAction   controls and actions by object name (the names the
//                          windows give them: "BtSave", "EdAmount");
//                          FindByAccessibleName by what a person sees.
// AnswerMessageBoxes, AnswerFileDialogs
//                          queue the answers of the next boxes and dialogs;
//                          TMessageBox::TakeShown() and TFileDialog::TakeRequests()
//                          tell what was shown and asked.
// WhenModal                runs a step on the next modal dialog once it is open
//                          (for dialogs that are not message boxes or file
//                          dialogs), e.g. to fill a form and press OK.
//
// A typical test:
//
//   TEST(Register, AddsATransaction) {
//     TWindowTestEnvironment world;
//     TTestDatabase data = TTestDatabase::Demo();
//     TFormMain window(data.Session());
//     ...
//     AnswerMessageBoxes({QMessageBox::Yes});
//     QTest::mouseClick(FindChild<QPushButton>(&window, "BtOk"), Qt::LeftButton);
//   }

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>

#include "db/entries/environment.h"
#include "db/file/database.h"
#include "session/session.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"

// Readable values in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace window_test {

// Before the application starts: the offscreen platform (unless another one
// is asked for) with the screen of the window tests and the screenshots, one
// of 1366 x 768 pixels.
void UseTestScreen();

// The today of every window test and of the demo databases: 15 December 2026.
constexpr int32_t kToday = 20802;
// Noon of that day, as seconds since 1970 (the clock of ids and stamps).
constexpr int64_t kNoon = int64_t{kToday} * 86400 + 12 * 3600;

class TWindowTestEnvironment {
 public:
  TWindowTestEnvironment();
  ~TWindowTestEnvironment();
  TWindowTestEnvironment(const TWindowTestEnvironment&) = delete;
  TWindowTestEnvironment& operator=(const TWindowTestEnvironment&) = delete;

  // The fixed environment; move its clock or today as a test needs.
  dalvo::FixedEnvironment& Environment() { return environment_; }
  // The temporary folder (with a trailing "/"), which is also the program
  // folder; the data folder is its "Data/" subfolder.
  QString Folder() const;
  QString FilePath(const QString& name) const { return Folder() + name; }
  QString SettingsPath() const { return FilePath(QStringLiteral("orvella.ini")); }
  // Starts the settings again from the INI file, as a new start of the
  // program would.
  void ReloadSettings();

 private:
  QTemporaryDir folder_;
  dalvo::FixedEnvironment environment_;
  std::unique_ptr<dalvo::ScopedEnvironment> bound_;
};

// A database of the test's own, open, with a session over it.
class TTestDatabase {
 public:
  // A copy of a demo database ("demo_english.ovd" or "demo_russian.ovd") in
  // the test's folder, opened with the administrator logged in. Its today is
  // kToday: a year of transactions ends there.
  static TTestDatabase Demo(const TWindowTestEnvironment& world,
                            const QString& name = QStringLiteral("demo_english.ovd"));
  // A new empty database at path (the built-in content of a new file).
  static TTestDatabase Empty(const QString& path);

  TTestDatabase(TTestDatabase&&) = default;
  ~TTestDatabase();

  dalvo::TDataBase& Database() { return *database_; }
  TSession& Session() { return *session_; }
  QString Path() const { return path_; }

 private:
  TTestDatabase() = default;

  QString path_;
  std::unique_ptr<dalvo::TDataBase> database_;
  std::unique_ptr<TSession> session_;
};

// Writes a new empty database file; false when it cannot be written.
bool WriteEmptyDatabase(const QString& path);
// The path of a demo database as the build wrote it (never open it for
// writing: copy it, as TTestDatabase::Demo does).
QString BuiltDemoPath(const QString& name = QStringLiteral("demo_english.ovd"));
// Copies a demo database into a folder; the copy's path, empty on failure.
QString CopyDemo(const QString& folder, const QString& name = QStringLiteral("demo_english.ovd"));

template <typename T>
T* FindChild(const QObject* root, const QString& objectName) {
  return root->findChild<T*>(objectName);
}

inline QAction* FindAction(const QObject* root, const QString& objectName) {
  return root->findChild<QAction*>(objectName);
}

// The first visible widget below root whose accessible name is the text.
QWidget* FindByAccessibleName(const QWidget* root, const QString& name);

inline void AnswerMessageBoxes(std::initializer_list<QMessageBox::StandardButton> answers) {
  for (QMessageBox::StandardButton answer : answers) TMessageBox::EnqueueAnswer(answer);
}

// Each answer is a path; an empty path cancels that dialog.
void AnswerFileDialogs(std::initializer_list<TFileDialog::TAnswer> answers);

// Runs step on the next modal widget once the event loop shows it.
void WhenModal(std::function<void(QWidget*)> step);

}  // namespace window_test
