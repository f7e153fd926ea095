// Measures the calendar grid on a generated database:
//   calendar_benchmark <database file>
// - A month and a year of day cells rebuilt (the transaction query, the event
//   query and the day balances), beside the transaction query of the same
//   range alone; each rebuild must run each query once.
// - The grid painted over a year of cells; painting must run no query.
// Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "db/entries/environment.h"
#include "db/file/file.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_grid.h"

namespace dalvo::bench {

namespace {

// The database counting the queries the calendar runs.
class TCountingDataBase : public TDataBase {
 public:
  bool GetTransactions(TTransactionQuery query) override {
    ++transactionQueries;
    return TDataBase::GetTransactions(std::move(query));
  }
  bool GetEvents(TEventQuery query) override {
    ++eventQueries;
    return TDataBase::GetEvents(std::move(query));
  }
  int transactionQueries = 0;
  int eventQueries = 0;
};

}  // namespace

int Run(const std::filesystem::path& path) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TCountingDataBase db;
  if (db.Open(path) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return kBenchFailed;
  }
  TSession session(db);
  const ADate today = ADate::Today();
  const ADate monthStart(today.Year(), today.Month(), 1);
  const ADate lastMonthEnd(monthStart.DayNumber() - 1);
  const ADate lastMonthStart(lastMonthEnd.Year(), lastMonthEnd.Month(), 1);
  const ADate yearStart(ADate(lastMonthEnd.DayNumber() - 364));

  TNoticeReceiver host(nullptr, [](const TNotice&) {});
  TCalendarFrame frame(session);
  frame.resize(1400, 900);
  frame.Init(&host, QStringLiteral("CalendarView_Calendar"), false);
  frame.Localize();
  frame.show();
  QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);

  auto query = [&](ADate first, ADate last) {
    TTransactions result;
    TTransactionQuery q;
    q.result = &result;
    q.currency = db.defaultCurrencyId;
    q.firstDay = first;
    q.lastDay = last;
    db.GetTransactions(q);
    return BestMilliseconds(3, [&] { db.GetTransactions(q); });
  };
  bool queriesOk = true;
  auto rebuild = [&](ADate first, ADate last, bool transactions) {
    frame.SetMode(transactions, !transactions, true, true, 80);
    frame.SetGrouping(true, false, false, false);
    return BestMilliseconds(3, [&] {
      const int before = db.transactionQueries + db.eventQueries;
      frame.ApplyFilters({}, false, first, last, db.defaultCurrencyId, 0, false, 0);
      if (db.transactionQueries + db.eventQueries != before + 1) queriesOk = false;
    });
  };

  std::vector<TFigure> figures;
  const double monthQuery = query(lastMonthStart, lastMonthEnd);
  const double yearQuery = query(yearStart, lastMonthEnd);
  figures.push_back({"month rebuilt, transactions grouped by category",
                     rebuild(lastMonthStart, lastMonthEnd, true), "ms", monthQuery, 4});
  figures.push_back({"year rebuilt, transactions grouped by category",
                     rebuild(yearStart, lastMonthEnd, true), "ms", yearQuery, 4});
  figures.push_back({"year rebuilt, events", rebuild(yearStart, lastMonthEnd, false), "ms", 0, 0});
  rebuild(yearStart, lastMonthEnd, true);
  const int before = db.transactionQueries + db.eventQueries;
  figures.push_back(
      {"year of cells painted", BestMilliseconds(3, [&] { frame.render(&image); }), "ms", 0, 0});
  const bool paintOk = db.transactionQueries + db.eventQueries == before;
  const bool withinLimits = PrintFigures(figures);
  std::printf("one query of each kind per rebuild: %s\n", queriesOk ? "ok" : "MISSED");
  std::printf("painting runs no query: %s\n", paintOk ? "ok" : "MISSED");
  frame.Done();
  return BenchExitStatus(withinLimits, queriesOk && paintOk);
}

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <database file>\n", argv[0]);
    return dalvo::bench::kBenchUsage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InitSettings(QString());
  const int result = dalvo::bench::Run(argv[1]);
  FreeSettings();
  return result;
}
