// Measures the import preview window on many rows and prints each figure
// beside the floor it is compared with:
//   import_preview_benchmark [rows]
// A preview of 20000 rows (or the given number), with duplicate detection
// against as many stored transactions, is opened (filled, laid out, columns
// fitted and painted once) against a preview of 100 rows; then it is
// scrolled page by page through the whole list, each page painted, against
// painting one page of the small preview: painting touches the visible rows
// only. Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/database.h"
#include "exchange/import_preview.h"
#include "exchange/import_row.h"
#include "services/process_services.h"
#include "ui/exchange/form_import_preview.h"

namespace dalvo::bench {

namespace {

constexpr int32_t kToday = 19675;  // 2023-11-14

struct TWorld {
  TDataBase db;
  std::vector<uint64_t> accounts;
  std::vector<uint64_t> payees;
};

std::unique_ptr<TWorld> MakeWorld(int stored) {
  auto world = std::make_unique<TWorld>();
  TDataBase& db = world->db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t eur = db.AddEntry(std::make_unique<TCurrency>(), TCoreDB::NewId());
  for (int i = 0; i < 5; ++i) {
    auto account = std::make_unique<TAccount>();
    account->name = QStringLiteral("Account %1").arg(i).toStdU16String();
    account->currencyId = eur;
    world->accounts.push_back(db.AddEntry(std::move(account), TCoreDB::NewId()));
  }
  for (int i = 0; i < 200; ++i) {
    auto payee = std::make_unique<TCategory>();
    payee->name = QStringLiteral("Payee %1").arg(i).toStdU16String();
    payee->parentId = TCategory::kRootPayees;
    world->payees.push_back(db.AddEntry(std::move(payee), TCoreDB::NewId()));
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < stored; ++i) {
    auto t = std::make_unique<TTransaction>();
    t->sourceAccountId = world->accounts[random() % world->accounts.size()];
    t->amountPaid = double(random() % 100000) / 100.0;
    t->date = ADate(kToday - int32_t(random() % 700));
    db.AddEntry(std::move(t), TCoreDB::NewId());
  }
  db.DiscardUndoStep();
  return world;
}

std::vector<ExportUtils::ImportRow> MakeRows(const TWorld& world, int count) {
  std::mt19937_64 random(11);
  std::vector<ExportUtils::ImportRow> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TTransaction& t = rows[static_cast<size_t>(i)].transaction;
    t.importFlag = 1;
    t.description = QStringLiteral("Imported row %1").arg(i).toStdU16String();
    t.comment = QStringLiteral("Memo %1").arg(random() % 1000).toStdU16String();
    t.sourceAccountId = world.accounts[random() % world.accounts.size()];
    t.amountPaid = double(random() % 100000) / 100.0;
    t.payeeId = world.payees[random() % world.payees.size()];
    t.date = ADate(kToday - int32_t(random() % 700));
  }
  return rows;
}

struct TPreviewFigures {
  double openMilliseconds = 0;
  double pageMilliseconds = 0;  // per page while scrolling through
  int pages = 0;
};

TPreviewFigures Measure(TWorld& world, int count) {
  TPreviewFigures figures;
  std::vector<ExportUtils::ImportRow> rows = MakeRows(world, count);
  std::unique_ptr<ExportUtils::ImportPreviewModel> model;
  std::unique_ptr<TFormImportPreview> preview;
  QImage image;
  figures.openMilliseconds = BestMilliseconds(3, [&] {
    preview.reset();
    model = std::make_unique<ExportUtils::ImportPreviewModel>(world.db, rows);
    preview = std::make_unique<TFormImportPreview>(world.db, nullptr);
    preview->Prepare(*model, true, {});
    preview->resize(900, 600);
    preview->show();
    QApplication::processEvents();
    QWidget* viewport = preview->Grid()->viewport();
    image = QImage(viewport->size(), QImage::Format_ARGB32_Premultiplied);
    viewport->render(&image);
  });
  QTableView* grid = preview->Grid();
  QScrollBar* bar = grid->verticalScrollBar();
  const int step = std::max(1, bar->pageStep());
  figures.pages = bar->maximum() / step + 1;
  const double all = BestMilliseconds(3, [&] {
    for (int value = 0; value <= bar->maximum(); value += step) {
      bar->setValue(value);
      grid->viewport()->render(&image);
    }
  });
  figures.pageMilliseconds = all / figures.pages;
  return figures;
}

}  // namespace

int Run(int rows) {
  FixedEnvironment environment;
  environment.today = kToday;
  ScopedEnvironment bound(environment);
  InitSettings(QString());

  std::unique_ptr<TWorld> world = MakeWorld(rows);
  const TPreviewFigures small = Measure(*world, 100);
  const TPreviewFigures large = Measure(*world, rows);
  std::vector<TFigure> figures;
  figures.push_back({"open a preview of " + std::to_string(rows) + " rows", large.openMilliseconds,
                     "ms", small.openMilliseconds * rows / 100.0, 1.5});
  figures.push_back(
      {"paint one page while scrolling", large.pageMilliseconds, "ms", small.pageMilliseconds, 3});
  figures.push_back({"pages scrolled", double(large.pages), "pages", 0, 0});
  const bool ok = PrintFigures(figures);
  FreeSettings();
  return BenchExitStatus(ok);
}

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int rows = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
  return dalvo::bench::Run(rows);
}
