#pragma once

#include <QStringList>
#include <memory>

namespace dalvo {
class TDataBase;
}
class CLogger;
class QtEnvironment;

// The process-wide services of a run of the program, in the order the main
// window relies on: the install mode, the log in the settings folder, the
// settings file, the engine's environment bound to the real clock and
// locale. Released in the reverse order; the log is closed last.
class TProgramServices {
 public:
  TProgramServices();
  ~TProgramServices();
  TProgramServices(const TProgramServices&) = delete;
  TProgramServices& operator=(const TProgramServices&) = delete;

 private:
  std::unique_ptr<CLogger> log_;
  std::unique_ptr<QtEnvironment> environment_;
};

// Shows the main window over the database and runs the event loop until the
// window closes; an exception that escapes is shown, and ends the run.
int RunMainWindow(dalvo::TDataBase& database, const QStringList& arguments);
