#pragma once

#include <QStringList>
#include <cstdint>
#include <memory>

#include "services/qt_environment.h"

namespace dalvo {
class TDataBase;
}
class CLogger;

// The engine's environment of the program: the real one, but today is asked
// of the system at most once a second. Every entry made while a file opens
// asks for today, and the system's answer costs microseconds: seconds for a
// file of a million transactions.
class TProgramEnvironment : public QtEnvironment {
 public:
  int32_t Today() override;

 private:
  bool known_ = false;
  uint64_t askedAt_ = 0;
  int32_t today_ = 0;
};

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
  std::unique_ptr<TProgramEnvironment> environment_;
};

// Shows the main window over the database and runs the event loop until the
// window closes; an exception that escapes is shown, and ends the run.
int RunMainWindow(dalvo::TDataBase& database, const QStringList& arguments);
