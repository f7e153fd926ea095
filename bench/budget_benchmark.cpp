// Measures the Budget page's rebuild on a generated database file:
//   budget_benchmark <database file>
// 2 000 monthly budgets that started five years ago (60 periods each, spread
// over categories) are added to the database in memory. Figures: the budget
// query (the floor), the page's rebuild (the query and the tree built from
// it), a period step (the rows laid again from the loaded budgets for the
// period before), and the most memory the process held from the open
// database on against what the open database holds.
#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/file.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/budgets/budget_rows.h"
#include "ui/budgets/budget_texts.h"
#include "ui/common/category_icons.h"
#include "ui/common/row_tree.h"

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
  FixedEnvironment env;
  ScopedEnvironment scoped(env);
  const std::filesystem::path path = argv[1];
  auto db = std::make_unique<TDataBase>();
  if (db->Open(path) != kStatusOk) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return kBenchFailed;
  }
  const uint64_t openBytes = ResidentBytes();
  ResetPeakResident();

  std::vector<TCategory> categories;
  for (const auto& [id, entry] : db->EntryTable(kTableGeneral)) {
    if (entry->header.typeCode == kTypeCategory) {
      categories.push_back(static_cast<const TCategory&>(*entry));
    }
  }
  const ADate today = ADate::Today();
  const int count = 2000;
  db->NewUndoStep(kUndoAdd);
  for (int i = 0; i < count; ++i) {
    auto budget = std::make_unique<TBudget>();
    budget->name = u"Budget " + QString::number(i).toStdU16String();
    budget->interval = kIntervalMonth;
    budget->amount = 100 + i;
    budget->currencyId = db->defaultCurrencyId;
    budget->hasStart = 1;
    budget->startDay = ADate(today.Year() - 5, today.Month(), 1);
    if (!categories.empty())
      budget->categoryId = categories[size_t(i) % categories.size()].header.id;
    db->AddEntry(std::move(budget), TCoreDB::NewId());
  }
  db->DiscardUndoStep();

  VTUtils::VTRowTree tree;
  std::vector<Settings::TColumn> columns;
  GetSettings().ReadColumns(QStringLiteral("BudgetBenchmark"), columns, BudgetColumn::kCount);
  tree.SetupHeader(columns, 0);
  BudgetRows rows(tree, *db);
  BudgetRowsOptions options;
  options.byCategories = true;
  options.viewCurrency = db->defaultCurrencyId;
  options.formats = GetSettings().FormatSettings;
  options.icons = &CategoryImageList();
  const int runs = 3;

  std::vector<TFigure> figures;
  TBudgets budgets;
  auto query = [&] {
    budgets.clear();
    TBudgetQuery q;
    q.result = &budgets;
    q.filterBudgetKind = true;
    q.expenseBudgets = true;
    db->GetBudgets(q);
  };
  const double queryMs = BestMilliseconds(runs, query);
  size_t periods = 0;
  for (const TBudget& budget : budgets) periods += budget.history.size();
  std::printf("%s: %zu budgets, %zu history periods\n", path.c_str(), budgets.size(), periods);
  figures.push_back({"budget query, 2000 budgets", queryMs, "ms", 0, 0});
  const double rebuildMs = BestMilliseconds(runs, [&] {
    query();
    options.periodOffset = 0;
    rows.Build(budgets, options);
  });
  figures.push_back({"page rebuilt (query and tree)", rebuildMs, "ms", queryMs, 3.0});
  int step = 0;
  const double stepMs = BestMilliseconds(runs, [&] {
    options.periodOffset = --step;
    rows.Build(budgets, options);
  });
  figures.push_back({"budget tree laid for another period", stepMs, "ms", queryMs, 1.0});
  const double mb = 1024.0 * 1024.0;
  figures.push_back({"most memory from the open on", double(PeakResidentBytes()) / mb, "MB",
                     double(openBytes) / mb, 1.5});
  std::printf("%zu rows in the tree\n", tree.RowCount());
  const bool ok = PrintFigures(figures);
  FreeSettings();
  return BenchExitStatus(ok);
}
