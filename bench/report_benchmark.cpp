// Measures the Reports page's work on a generated database file:
//   report_benchmark <database file>
// The report: expenses by categories over the last five years up to the
// generator's today, cut into days, as the trend view builds it, and the
// chart it draws. Each figure is printed beside the transaction query of the
// same range, the least any report of it costs.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/file.h"
#include "services/process_services.h"
#include "ui/reports/chart_frame.h"
#include "ui/reports/chart_plan.h"
#include "ui/reports/report_builder.h"

using namespace dalvo;
using namespace dalvo::bench;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <database file>\n", argv[0]);
    return kBenchUsage;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  InitSettings(QString());
  // The generator's clock and today, so the range holds what it wrote.
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  const std::filesystem::path path = argv[1];

  auto db = std::make_unique<TDataBase>();
  if (db->Open(path) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return kBenchFailed;
  }
  const ADate today = ADate::Today();
  const ADate first(today.DayNumber() - 5 * 365);

  TReportRequest request;
  request.grouping = kGroupCategories;
  request.reportKind = kReportExpenses;
  request.summary = false;
  request.graphBy = kPeriodDay;
  request.firstDay = first;
  request.lastDay = today;
  request.today = today;
  request.texts = TReportTexts::Localized();
  const int runs = 3;

  std::vector<TFigure> figures;
  size_t listed = 0;
  const double queryMs = BestMilliseconds(runs, [&] {
    TTransactions list;
    TTransactionQuery query;
    query.result = &list;
    query.currency = db->defaultCurrencyId;
    query.firstDay = first;
    query.lastDay = today;
    db->GetTransactions(query);
    listed = list.size();
  });
  TReportResult result;
  const double buildMs =
      BestMilliseconds(runs, [&] { result = ReportBuilder::Build(*db, request); });
  std::printf("%s: %zu transactions in five years, %zu kept, %zu rows of %d days\n", path.c_str(),
              listed, result.transactions.size(), result.data.Rows.size(), result.data.PeriodCount);
  figures.push_back({"transaction query of five years", queryMs, "ms", 0, 0});
  figures.push_back({"report, daily by categories", buildMs, "ms", queryMs, 3.0});

  TChartPlan plan;
  const double planMs = BestMilliseconds(runs, [&] {
    plan = BuildTrendChart(result.data, ValueFormatForDecimals(2), {0, 0, true, false});
  });
  figures.push_back({"trend chart description", planMs, "ms", queryMs, 0.5});

  // The chart as the page shows it after a rebuild (laid out and painted
  // offscreen), and as it is printed.
  TChartFrame frame;
  frame.setAttribute(Qt::WA_DontShowOnScreen);
  frame.resize(1200, 800);
  frame.show();
  frame.Init(*db, QStringLiteral("ReportSettings_Charts"));
  frame.Localize();
  frame.SetOptions(0, 0, true, false);
  const double drawMs = BestMilliseconds(runs, [&] {
    frame.Clear();
    frame.ShowTrend(result.data, result.currency);
    QCoreApplication::processEvents();
    frame.grab();
  });
  figures.push_back({"trend chart drawn at 1200 x 800", drawMs, "ms", queryMs, 0});
  const double printMs = BestMilliseconds(runs, [&] { frame.PrintImage(0.6667); });
  figures.push_back({"trend chart printed as an image", printMs, "ms", queryMs, 0});
  const bool ok = PrintFigures(figures);
  FreeSettings();
  return BenchExitStatus(ok);
}
