/*
 * Sets up and tears down the process-wide services and runs the main window. The constructor sets
 * the application's identity, then the install mode, log, settings and engine environment; the
 * destructor unbinds and frees them in reverse.
 */
#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <exception>

#include "app/form_main.h"
#include "app/product.h"
#include "db/entries/environment.h"
#include "services/install_folders.h"
#include "services/logger.h"
#include "services/process_services.h"
#include "services/qt_environment.h"
#include "session/session.h"
#include "ui/common/message_box.h"

int32_t TProgramEnvironment::Today() {
  const uint64_t now = ProcessMilliseconds();
  // The first call asks the system; later calls reuse the cached day until 1000 ms have passed,
  // even across midnight.
  if (!known_ || now - askedAt_ >= 1000) {
    today_ = QtEnvironment::Today();
    askedAt_ = now;
    known_ = true;
  }
  return today_;
}

TProgramServices::TProgramServices() {
  QApplication::setApplicationName(Product::Name());
  QApplication::setApplicationVersion(Product::Version());
  QApplication::setWindowIcon(Product::Icon());
  QApplication::setDesktopFileName(QStringLiteral("orvella"));
  ReadInstallMode();
  log_ = std::make_unique<CLogger>();
  // A log that cannot be created does not stop the program.
  log_->Init(Settings::GetSettingsFolder() + QStringLiteral("log.html"));
  InitSettings(Settings::GetSettingsFilePath());
  environment_ = std::make_unique<TProgramEnvironment>();
  dalvo::SetEnvironment(environment_.get());
}

TProgramServices::~TProgramServices() {
  // Unbound before it is freed, so the engine holds no pointer to a released environment.
  dalvo::SetEnvironment(nullptr);
  environment_.reset();
  FreeSettings();
  FreeLocalization(QString());
  log_.reset();
}

int RunMainWindow(dalvo::TDataBase& database, const QStringList& arguments) {
  try {
    TSession session(database);
    TFormMain::TOptions options;
    options.arguments = arguments;
    TFormMain window(session, options);
    window.show();
    return QApplication::exec();
  } catch (const std::exception& error) {
    // By now the window and session are destroyed; after the box the run returns 0.
    TMessageBox::Error(nullptr, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    TMessageBox::Error(nullptr, QString());
  }
  return 0;
}
