// Measures the program's start on a generated database file, each run in a
// fresh process as a start is:
//   - the engine's open of the file alone;
//   - from the start of the process to the first painted main window, and to
//     the first paint of the window with the database open and its start page
//     shown (opened as the program opens it: login, start page; the settings
//     of a later start: no first-start questions, no automatic backup).
// Each is the best of three runs, after a run that brings the file into the
// page cache. The file is only read.
//   main_window_benchmark <database file>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/form_main.h"
#include "app/program.h"
#include "bench/bench_figures.h"
#include "db/file/file.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"

namespace {

// The times of the first paints of the window, from the process's start.
class TPaintWatch : public QObject {
 public:
  TPaintWatch(const QElapsedTimer& clock, TSession& session, TFormMain& window)
      : clock_(clock), session_(session), window_(window) {}

  double firstPaint = -1;
  double openPaint = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != &window_) return false;
    if (firstPaint < 0) firstPaint = Elapsed();
    if (openPaint < 0 && session_.IsOpen() && window_.ActivePage() >= 0) {
      openPaint = Elapsed();
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    return false;
  }

 private:
  double Elapsed() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }

  const QElapsedTimer& clock_;
  TSession& session_;
  TFormMain& window_;
};

// One engine open in this process; prints its milliseconds.
int EngineRun(const char* path) {
  QElapsedTimer clock;
  clock.start();
  auto database = std::make_unique<dalvo::TDataBase>();
  const uint8_t status = database->Open(std::filesystem::path(path));
  std::printf("%f\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
  std::fflush(stdout);
  // The process ends without freeing a million entries.
  database.release();
  return status == dalvo::kStatusOk ? 0 : 1;
}

// One start of the main window; prints the two paint times.
int WindowRun(int argc, char** argv, const QElapsedTimer& clock) {
  QApplication application(argc, argv);
  QTemporaryDir folder;
  ReadInstallMode(folder.path());
  InitSettings(folder.filePath(QStringLiteral("orvella.ini")));
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("FirstLaunch"), 0);
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"), 0);
  settings.WriteInteger(QStringLiteral("Main"), QStringLiteral("WindowMaximized"), 0);
  settings.WriteInteger(QStringLiteral("Settings"), QStringLiteral("AutomaticBackup"), 0);
  settings.SetLastUpdatesCheck(1e9);
  TProgramEnvironment environment;  // as the program binds it
  dalvo::SetEnvironment(&environment);

  auto* database = new dalvo::TDataBase;  // never freed: the process ends
  TSession session(*database);
  TFormMain::TOptions options;
  options.arguments = QStringList{QString::fromLocal8Bit(argv[2])};
  TFormMain window(session, options);
  TPaintWatch watch(clock, session, window);
  application.installEventFilter(&watch);
  window.show();
  QApplication::exec();
  application.removeEventFilter(&watch);
  std::printf("%f %f\n", watch.firstPaint, watch.openPaint);
  std::fflush(stdout);
  std::_Exit(watch.openPaint < 0 ? 1 : 0);
}

// The numbers a run printed; empty when it failed.
std::vector<double> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(600000) || process.exitCode() != 0) return {};
  std::vector<double> numbers;
  for (const QByteArray& field : process.readAllStandardOutput().simplified().split(' '))
    numbers.push_back(field.toDouble());
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && std::string(argv[1]) == "--engine") return EngineRun(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--window") return WindowRun(argc, argv, clock);
  if (argc != 2) {
    std::fprintf(stderr, "usage: main_window_benchmark <database file>\n");
    return dalvo::bench::kBenchUsage;
  }
  const QString self = QString::fromLocal8Bit(argv[0]);
  const QString path = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  Run(self, {QStringLiteral("--engine"), path});  // into the page cache
  double engine = 0, firstPaint = 0, openPaint = 0;
  for (int r = 0; r < 3; ++r) {
    const std::vector<double> open = Run(self, {QStringLiteral("--engine"), path});
    const std::vector<double> window = Run(self, {QStringLiteral("--window"), path});
    if (open.size() != 1 || window.size() != 2) {
      std::fprintf(stderr, "main_window_benchmark: a run failed on %s\n", argv[1]);
      return dalvo::bench::kBenchFailed;
    }
    engine = r == 0 ? open[0] : std::min(engine, open[0]);
    firstPaint = r == 0 ? window[0] : std::min(firstPaint, window[0]);
    openPaint = r == 0 ? window[1] : std::min(openPaint, window[1]);
  }
  // The limit: the engine's open and 300 ms, as a ratio to the open.
  const bool ok = dalvo::bench::PrintFigures({
      {"start to first paint of the window", firstPaint, "ms", 0, 0},
      {"start to first paint with the file open (limit: open + 300 ms)", openPaint, "ms", engine,
       (engine + 300.0) / engine},
  });
  return dalvo::bench::BenchExitStatus(ok);
}
