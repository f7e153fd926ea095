/*
 * Helpers for the user window tests: adding users straight into a session's database, saving and
 * reopening a test database, reading and patching the file's bytes, and timers that watch the
 * active modal widget to act on dialogs. The watching helpers poll every 5 ms and only fire while
 * an event loop runs, so they must be armed before the call that opens the dialog.
 */
#include "users_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "db/file/database.h"
#include "session/session.h"

namespace users_test {

using namespace window_test;

uint64_t AddUser(TSession& session, const TNewUser& user) {
  dalvo::TDataBase& db = session.Database();
  auto entry = std::make_unique<dalvo::TUser>();
  entry->name = user.name.toStdU16String();
  entry->comment = user.comment.toStdU16String();
  entry->hint = user.hint.toStdU16String();
  entry->iconIndex = user.icon;
  // The add runs inside an undo step that is then discarded, so setup leaves no undo step behind.
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t id = db.AddEntry(std::move(entry), dalvo::TDataBase::NewId());
  // The password is set only for a nonzero id and non-empty text, so an empty password leaves the
  // user without one.
  if (id != 0 && !user.password.isEmpty())
    db.SetUserPassword(id, user.password.toStdU16String(), user.hint.toStdU16String());
  db.DiscardUndoStep();
  return id;
}

TTestDatabase NewDatabase(TWindowTestEnvironment& world, const QString& name) {
  return TTestDatabase::Empty(world.FilePath(name));
}

bool SaveAndReopen(TTestDatabase& data) {
  if (data.Session().Save() != dalvo::kStatusOk) return false;
  return data.Session().Open(data.Path()) == dalvo::kStatusOk;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return file.readAll();
}

bool PutStoredPassword(const QString& path, const std::u16string& stored) {
  if (stored.size() > 60) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  // A length byte, one zero byte, then room for 60 UTF-16 units, low byte first; "PwLegacy7" gives
  // byte 0 = 9 and units in bytes 2 to 19, the rest zero.
  QByteArray field(1 + 1 + 120, '\0');
  field[0] = static_cast<char>(stored.size());
  for (size_t k = 0; k < stored.size(); ++k) {
    field[static_cast<qsizetype>(2 + 2 * k)] = static_cast<char>(stored[k] & 0xFF);
    field[static_cast<qsizetype>(3 + 2 * k)] = static_cast<char>(stored[k] >> 8);
  }
  return file.seek(80) && file.write(field) == field.size();
}

bool HoldsText(const QByteArray& bytes, const QString& text) {
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return bytes.contains(utf16) || bytes.contains(text.toUtf8());
}

void WhenDialogShown(const QString& objectName, std::function<void(QWidget*)> step) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, objectName, step = std::move(step)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != objectName) {
      // After 10 seconds without that dialog the timer is deleted and step never runs.
      if (waited->elapsed() > 10000) timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    step(modal);
  });
  timer->start(5);
}

// Every QDialog that becomes the active modal widget is rejected and counted.
TDialogWatch::TDialogWatch() : timer_(new QTimer) {
  QObject::connect(timer_, &QTimer::timeout, [this] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++shown_;
      dialog->reject();
    }
  });
  timer_->start(5);
}

TDialogWatch::~TDialogWatch() { delete timer_; }

int TDialogWatch::Shown() {
  // Lets the event loop run so pending ticks fire before the count is read.
  QTest::qWait(50);
  return shown_;
}

void TypeAndPressOk(QWidget* dialog, const char* field, const QString& text) {
  auto* edit = FindChild<QLineEdit>(dialog, field);
  edit->setFocus();
  QTest::keyClicks(edit, text);
  PressButton(dialog, "BtOk");
}

void PressButton(QWidget* dialog, const char* name) {
  QTest::mouseClick(FindChild<QAbstractButton>(dialog, name), Qt::LeftButton);
}

}  // namespace users_test
