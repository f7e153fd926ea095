// Measures the transaction editor on a generated database and prints each
// figure beside the floor it is compared with:
//   editor_benchmark <database.ovd>
// - Opening the dialog (built, filled, shown and painted once) against
//   opening it on a database without transactions: the dialog does not wait
//   for the history, whose snapshot is taken in slices afterwards.
// - The longest time the user-interface thread is held by one slice of the
//   history snapshot while the history loads, against the slice's budget.
// - The suggestions of one keystroke once the history is loaded, from the
//   start of the search to the arrival of its answer, against a budget of
//   50 ms; the slowest of several typed texts, each the best of three runs.
// - For information: the time until the history is loaded.
// Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/editor/editor_notices.h"
#include "ui/editor/form_transaction.h"
#include "ui/editor/history_loader.h"
#include "ui/editor/suggestion_searches.h"
#include "ui/editor/transaction_basic_settings_frame.h"
#include "ui/editor/transaction_fill.h"

namespace dalvo::bench {

namespace {

double Milliseconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Builds, fills, shows and paints the dialog as an add would, without
// running it modally; the history load it starts is left running.
double OpenDialog(TSession& session, THistoryStore& store,
                  std::unique_ptr<TFormTransaction>& form) {
  const auto start = std::chrono::steady_clock::now();
  form = std::make_unique<TFormTransaction>(session, nullptr, &store);
  form->Init();
  TransactionFill::PresetNew(form->Transaction(), true, 0, 0, 0, ADate::Today(), 0, 1);
  form->SetValues();
  form->show();
  form->repaint();
  QCoreApplication::processEvents();
  return Milliseconds(start);
}

struct TLoad {
  double loadedAfter = 0;
  double longestTurn = 0;
};

// Turns the event loop until the history is loaded; how long it took and
// the longest single turn of the loop.
TLoad WaitLoaded(THistoryStore& store) {
  TLoad load;
  const auto start = std::chrono::steady_clock::now();
  while (store.Loaded() == nullptr) {
    const auto turn = std::chrono::steady_clock::now();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    load.longestTurn = std::max(load.longestTurn, Milliseconds(turn));
  }
  load.loadedAfter = Milliseconds(start);
  return load;
}

// From the start of a search for the text to the arrival of its answer.
double Keystroke(THistoryStore& store, TSession& session, const QString& text) {
  QObject host;
  bool answered = false;
  auto* receiver = new TThreadNoticeReceiver(&host, [&answered](const TNotice& n) {
    if (n.message == EditorNotices::kSuggestionsReady) answered = true;
  });
  TSuggestionSearches searches(store, receiver);
  auto directories = TDirectorySnapshot::Take(session.Database());
  const TSectionTexts texts = TSectionTexts::Localized();
  const auto start = std::chrono::steady_clock::now();
  const int request = searches.Start(text, 0, directories, texts);
  while (!answered) QCoreApplication::processEvents(QEventLoop::AllEvents);
  const double ms = Milliseconds(start);
  searches.Answer(request);
  return ms;
}

int Run(const QString& path) {
  InitSettings(QString());
  TDataBase db;
  if (db.Open(ToFileSystemPath(path)) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    return kBenchFailed;
  }
  TSession session(db);
  std::printf("transactions: %zu\n", db.EntryTable(kTableTransactions).size());

  QTemporaryDir folder;
  const QString emptyPath = QDir(folder.path()).filePath(QStringLiteral("empty.ovd"));
  TDataBase empty;
  if (empty.New(ToFileSystemPath(emptyPath)) != kStatusOk ||
      empty.Open(ToFileSystemPath(emptyPath)) != kStatusOk) {
    std::fprintf(stderr, "cannot make an empty database\n");
    return kBenchFailed;
  }
  TSession emptySession(empty);

  std::vector<TFigure> figures;
  double emptyOpen = 0;
  double fullOpen = 0;
  for (int run = 0; run < 3; ++run) {
    THistoryStore emptyStore;
    std::unique_ptr<TFormTransaction> form;
    const double ms = OpenDialog(emptySession, emptyStore, form);
    emptyOpen = run == 0 ? ms : std::min(emptyOpen, ms);
  }
  THistoryStore store;
  TLoad load;
  {
    std::unique_ptr<TFormTransaction> form;
    fullOpen = OpenDialog(session, store, form);
    load = WaitLoaded(store);
    form->BasicFrame()->StopThreads();
  }
  figures.push_back({"open the dialog (ms)", fullOpen, "ms", emptyOpen, 3.0});
  figures.push_back({"longest turn of the event loop while the history loads (ms)",
                     load.longestTurn, "ms", double(THistoryLoader::kSliceMilliseconds), 3.0});
  figures.push_back({"history loaded after (ms)", load.loadedAfter, "ms", 0, 0});

  // Texts a user types: the start of a stored description, one to four
  // characters of it, and the empty text of the category mode.
  const auto lists = store.Loaded();
  QString sample = QStringLiteral("a");
  if (lists && !lists->transactions.empty())
    sample = lists->transactions[lists->transactions.size() / 2].description;
  double slowest = 0;
  for (int length : {0, 1, 2, 4}) {
    const QString typed = sample.left(length);
    double best = Keystroke(store, session, typed);
    for (int run = 1; run < 3; ++run) best = std::min(best, Keystroke(store, session, typed));
    std::printf("keystroke \"%s\": %.1f ms\n", qPrintable(typed), best);
    slowest = std::max(slowest, best);
  }
  figures.push_back(
      {"suggestions of a keystroke, slowest text (ms, budget 50)", slowest, "ms", 50.0, 1.0});
  return BenchExitStatus(PrintFigures(figures));
}

}  // namespace

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: editor_benchmark <database.ovd>\n");
    return dalvo::bench::kBenchUsage;
  }
  return dalvo::bench::Run(QString::fromLocal8Bit(argv[1]));
}
