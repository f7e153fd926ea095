#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>

#include "app/form_main.h"
#include "app/shell_dialogs.h"
#include "db/file/database.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/support/window_test_support.h"

// The main window of a test over a database object of its own (nothing
// open), with the shell's own dialogs and hooks the test may add to. The
// start-up questions are answered in the settings unless a test wants them.
struct TShell {
  window_test::TWindowTestEnvironment world;
  dalvo::TDataBase database;
  TSession session{database};
  TShellDialogs dialogs;
  std::unique_ptr<TFormMain> window;

  explicit TShell(bool quietStart = true) {
    RegisterShellDialogs(dialogs);
    if (quietStart) {
      Settings::CSettingsStorage& settings = GetSettings();
      settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("FirstLaunch"), 0);
      settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"), 0);
      settings.SetLastUpdatesCheck(world.Environment().today + 25569);
    }
  }
  ~TShell() {
    window.reset();
    session.Close(true);
  }

  TFormMain& Make(const QStringList& arguments = {}) {
    TFormMain::TOptions options;
    options.arguments = arguments;
    options.dialogs = &dialogs;
    window = std::make_unique<TFormMain>(session, options);
    return *window;
  }
  // Made and started as at its first showing.
  TFormMain& Start(const QStringList& arguments = {}) {
    Make(arguments).StartUp();
    return *window;
  }
  QString DataFolder() const { return Settings::GetDataFolder(); }
  // A copy of the English demo in the data folder.
  QString Demo(const QString& name = QStringLiteral("demo_english.ovd")) {
    const QString copy = window_test::CopyDemo(DataFolder(), name);
    return copy;
  }
  // The demo databases as the program finds them beside itself.
  void ShipDemos() {
    QDir().mkpath(world.Folder() + QStringLiteral("Demo"));
    for (const char* name : {"demo_english.ovd", "demo_russian.ovd"})
      QFile::copy(window_test::BuiltDemoPath(QString::fromLatin1(name)),
                  world.Folder() + QStringLiteral("Demo/") + QString::fromLatin1(name));
  }
  void Trigger(const char* action) { window_test::FindAction(window.get(), action)->trigger(); }
};

// The next modal dialog, closed at once: its class, title and owner.
struct TRejectedModal {
  QString className;
  QString title;
  QWidget* owner = nullptr;
};
inline std::shared_ptr<TRejectedModal> RejectNextModal() {
  auto seen = std::make_shared<TRejectedModal>();
  window_test::WhenModal([seen](QWidget* modal) {
    seen->className = QString::fromLatin1(modal->metaObject()->className());
    seen->title = modal->windowTitle();
    seen->owner = modal->parentWidget();
    static_cast<QDialog*>(modal)->reject();
  });
  return seen;
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
