// Measures the transaction register on a generated database and prints each
// figure beside the engine's query of the same range:
//   register_benchmark <database file>
// - The Transactions page rebuilt over the last full month and over the year
//   up to it (the accounts panel on all accounts, the register grouped by
//   income and expenses and by category, with a total), laid out and
//   painted once as the window paints it (the benchmark checks that the
//   register was painted), from an empty register and again in place; and
//   the page only painted again, for how much of those figures painting is.
//   Nothing changed between the rebuilds in place, so the page keeps the
//   transactions of its last query; for information, a rebuild in place
//   after one transaction changed, as after an edit: the page runs its
//   query again and the accounts panel has the engine sum every account's
//   balance again.
// - Switching the grouping in the tool bar to a flat list and back, each a
//   rebuild of the page.
// Runs on the offscreen platform unless another one is asked for.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "db/entries/environment.h"
#include "db/file/file.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"
#include "ui/register/transactions_view_frame.h"

namespace dalvo::bench {

namespace {

class TRegisterBench {
 public:
  TRegisterBench(TSession& session) : session_(session), page_(session) {
    // The accounts panel on its overall row: every account the user sees.
    session.Database().accountsPanelItemId = 0;
    page_.resize(1400, 900);
    page_.Init();
    page_.Localize();
    page_.show();
    page_.Activate();
    Settle();
    page_.Register().TreeView()->viewport()->installEventFilter(&paints_);
  }

  // Whether every rebuild measured painted the register.
  bool EveryRebuildPainted() const { return everyRebuildPainted_; }

  // The engine's query of the range, as the page asks it: every account the
  // user sees, in the default currency.
  double QueryMilliseconds(ADate first, ADate last, size_t* rows) {
    TDataBase& db = session_.Database();
    std::vector<TAccount> accounts;
    db.GetAccounts(accounts, false, false, 0, 0, ADate::Today());
    TTransactions result;
    TTransactionQuery query;
    query.result = &result;
    query.currency = db.defaultCurrencyId;
    query.firstDay = first;
    query.lastDay = last;
    for (const TAccount& account : accounts) query.accounts.insert(account.header.id);
    db.GetTransactions(query);
    const double ms = BestMilliseconds(5, [&] { db.GetTransactions(query); });
    if (rows) *rows = result.size();
    if (!result.empty()) changed_ = result.front().header.id;
    return ms;
  }

  // The page rebuilt over the range, laid out and painted; from an empty
  // register when fresh.
  double FillMilliseconds(ADate first, ADate last, bool fresh) {
    first_ = first;
    last_ = last;
    Rebuild(fresh);
    return BestMilliseconds(5, [&] { Rebuild(fresh); });
  }

  // The page rebuilt in place over the range after a transaction of it was
  // marked as changed, as an edit leaves it.
  double ChangedRefillMilliseconds(ADate first, ADate last) {
    first_ = first;
    last_ = last;
    Rebuild(false);
    return BestMilliseconds(5, [&] {
      session_.Database().MarkEntryChanged(dalvo::TTransaction::kTableIndex, changed_);
      Rebuild(false);
    });
  }

  // The page painted again as it stands, over the range last filled: the
  // part of each figure that does not grow with the rows. Every widget of
  // the page is marked for painting, as the window paints it after a
  // rebuild: a repaint of the page alone leaves out its children's areas,
  // the register's rows among them.
  double PaintMilliseconds() {
    return BestMilliseconds(5, [&] {
      page_.update();
      for (QWidget* widget : page_.findChildren<QWidget*>()) widget->update();
      SettleAndPaint();
    });
  }

  // The tool bar's grouping switched between categories and a flat list,
  // each a rebuild of the page.
  double SwitchMilliseconds(ADate first, ADate last) {
    first_ = first;
    last_ = last;
    Rebuild(false);
    return BestMilliseconds(6, [&] {
      byCategory_ = !byCategory_;
      const char* name = byCategory_ ? "BtCategories" : "BtFlat";
      page_.ToolBar().findChild<QAction*>(QString::fromLatin1(name))->trigger();
      SettleAndPaint();
    });
  }

 private:
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  // The posted work of a rebuild, and the paint the window asks for with it
  // (painted into the window's own store, as on a screen).
  void SettleAndPaint() {
    const int before = paints_.count;
    Settle();
    if (paints_.count == before) everyRebuildPainted_ = false;
  }

  // Counts the paints of the register's rows.
  struct TPaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return QObject::eventFilter(watched, event);
    }
  };

  void Rebuild(bool fresh) {
    if (fresh) page_.Register().List().ClearRows();
    page_.ToolBar().SetDateRange(first_, last_);
    page_.Reload();
    SettleAndPaint();
  }

  TSession& session_;
  TTransactionsViewFrame page_;
  TPaintCounter paints_;
  bool everyRebuildPainted_ = true;
  ADate first_;
  ADate last_;
  bool byCategory_ = true;
  // A transaction of the ranges measured.
  uint64_t changed_ = 0;
};

}  // namespace

int Run(const std::filesystem::path& path) {
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  TDataBase db;
  if (db.Open(path) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return kBenchFailed;
  }
  TSession session(db);
  const ADate today = ADate::Today();
  const ADate monthStart(today.Year(), today.Month(), 1);
  const ADate lastMonthEnd(monthStart.DayNumber() - 1);
  const ADate lastMonthStart(lastMonthEnd.Year(), lastMonthEnd.Month(), 1);
  const ADate yearStart(static_cast<int16_t>(lastMonthEnd.Year() - 1),
                        static_cast<int16_t>(lastMonthEnd.Month() % 12 + 1), 1);

  TRegisterBench bench(session);
  std::vector<TFigure> figures;
  size_t monthRows = 0, yearRows = 0;
  const double monthQuery = bench.QueryMilliseconds(lastMonthStart, lastMonthEnd, &monthRows);
  const double yearQuery = bench.QueryMilliseconds(yearStart, lastMonthEnd, &yearRows);
  const std::string month = " (" + std::to_string(monthRows) + " rows)";
  const std::string year = " (" + std::to_string(yearRows) + " rows)";
  figures.push_back({"page filled with a month" + month,
                     bench.FillMilliseconds(lastMonthStart, lastMonthEnd, true), "ms", monthQuery,
                     3});
  figures.push_back({"page refilled in place, a month",
                     bench.FillMilliseconds(lastMonthStart, lastMonthEnd, false), "ms", monthQuery,
                     3});
  figures.push_back({"refilled after an edit, a month",
                     bench.ChangedRefillMilliseconds(lastMonthStart, lastMonthEnd), "ms",
                     monthQuery, 0});
  figures.push_back({"grouping switched, a month",
                     bench.SwitchMilliseconds(lastMonthStart, lastMonthEnd), "ms", monthQuery, 3});
  figures.push_back({"page painted as it stands, a month", bench.PaintMilliseconds(), "ms", 0, 0});
  figures.push_back({"page filled with a year" + year,
                     bench.FillMilliseconds(yearStart, lastMonthEnd, true), "ms", yearQuery, 3});
  figures.push_back({"page refilled in place, a year",
                     bench.FillMilliseconds(yearStart, lastMonthEnd, false), "ms", yearQuery, 3});
  figures.push_back({"refilled after an edit, a year",
                     bench.ChangedRefillMilliseconds(yearStart, lastMonthEnd), "ms", yearQuery, 0});
  figures.push_back({"grouping switched, a year", bench.SwitchMilliseconds(yearStart, lastMonthEnd),
                     "ms", yearQuery, 3});
  figures.push_back({"page painted as it stands, a year", bench.PaintMilliseconds(), "ms", 0, 0});
  const bool ok = PrintFigures(figures);
  if (!bench.EveryRebuildPainted()) std::printf("a rebuild did not paint the register\n");
  return BenchExitStatus(ok, bench.EveryRebuildPainted());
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
