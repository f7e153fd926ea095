/*
 * Sets up what every window test shares. UseTestScreen must run before the QApplication exists,
 * since the platform is read when it is made. The environment object fixes today and the time for
 * the database engine, points install mode and settings at its own folder, and puts message boxes
 * and file dialogs in test mode; its destructor undoes these steps. Test databases are copies of
 * the built demos or new empty files, each kept with its session.
 */
#include "ui/support/window_test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "services/install_folders.h"
#include "services/process_services.h"

namespace window_test {

void UseTestScreen() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // Unset or plain offscreen gets the screen config file; any other platform named is left as
  // asked.
  if (!platform.isEmpty() && platform != "offscreen") return;
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVELLA_TEST_SCREEN);
}

TWindowTestEnvironment::TWindowTestEnvironment() {
  environment_.today = kToday;
  environment_.seconds = kNoon;
  // Made after today and seconds are set, so the engine sees the fixed values for this object's
  // whole life.
  bound_ = std::make_unique<dalvo::ScopedEnvironment>(environment_);
  ReadInstallMode(folder_.path());
  InitSettings(SettingsPath());
  FreeLocalization(QString());
  TMessageBox::SetTestMode(true);
  TMessageBox::Reset();
  TFileDialog::SetTestMode(true);
  TFileDialog::Reset();
}

TWindowTestEnvironment::~TWindowTestEnvironment() {
  TMessageBox::Reset();
  TFileDialog::Reset();
  FreeLocalization(QString());
  FreeSettings();
  ReadInstallMode(QString());
}

QString TWindowTestEnvironment::Folder() const { return folder_.path() + QLatin1Char('/'); }

void TWindowTestEnvironment::ReloadSettings() {
  FreeSettings();
  InitSettings(SettingsPath());
}

bool WriteEmptyDatabase(const QString& path) {
  dalvo::TDataBase database;
  return database.New(ToFileSystemPath(path)) == dalvo::kStatusOk;
}

QString BuiltDemoPath(const QString& name) {
  return QStringLiteral(ORVELLA_DEMO_DIR) + QLatin1Char('/') + name;
}

QString CopyDemo(const QString& folder, const QString& name) {
  const QString copy = QDir(folder).filePath(name);
  // QFile::copy does not overwrite, so a copy from an earlier run is removed first.
  QFile::remove(copy);
  if (!QFile::copy(BuiltDemoPath(name), copy)) return QString();
  QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
  return copy;
}

TTestDatabase TTestDatabase::Demo(const TWindowTestEnvironment& world, const QString& name) {
  TTestDatabase data;
  data.path_ = CopyDemo(world.Folder(), name);
  data.database_ = std::make_unique<dalvo::TDataBase>();
  data.session_ = std::make_unique<TSession>(*data.database_);
  // Logs in only when the open succeeded; an empty path means the copy failed and the session
  // stays closed.
  if (!data.path_.isEmpty() && data.session_->Open(data.path_) == dalvo::kStatusOk)
    data.session_->Login(0, QString());
  return data;
}

TTestDatabase TTestDatabase::Empty(const QString& path) {
  TTestDatabase data;
  data.path_ = path;
  data.database_ = std::make_unique<dalvo::TDataBase>();
  if (WriteEmptyDatabase(path)) data.database_->Open(ToFileSystemPath(path));
  data.session_ = std::make_unique<TSession>(*data.database_);
  return data;
}

TTestDatabase::~TTestDatabase() {
  // The session holds a reference to the database, so it goes first.
  session_.reset();
  database_.reset();
}

QWidget* FindByAccessibleName(const QWidget* root, const QString& name) {
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    // The first visible match in findChildren order wins; hidden widgets with the same name are
    // skipped.
    if (widget->accessibleName() == name && widget->isVisibleTo(const_cast<QWidget*>(root)))
      return widget;
  }
  return nullptr;
}

void AnswerFileDialogs(std::initializer_list<TFileDialog::TAnswer> answers) {
  for (const TFileDialog::TAnswer& answer : answers) {
    if (answer.path.isEmpty())
      TFileDialog::EnqueueCancel();
    else
      TFileDialog::EnqueueAnswer(answer);
  }
}

void WhenModal(std::function<void(QWidget*)> step) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, step = std::move(step)] {
    QWidget* modal = QApplication::activeModalWidget();
    // Polls every 5 ms. If no modal widget shows within 10 seconds, the timer is deleted and step
    // never runs.
    if (modal == nullptr) {
      if (waited->elapsed() > 10000) timer->deleteLater();
      return;
    }
    // Stopped before step runs, so step runs once even if it opens another modal dialog.
    timer->stop();
    timer->deleteLater();
    step(modal);
  });
  timer->start(5);
}

}  // namespace window_test
