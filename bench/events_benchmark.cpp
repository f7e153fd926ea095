// Measures the events list on 100 000 events and tasks spread over a year,
// grouped by day with every day shown, and prints each figure beside the
// engine's query of the same range:
//   events_benchmark
// - A fill of an empty tree and a refresh in place of the filled one (the
//   rows found again), with the tree in a shown view.
// Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_figures.h"
#include "db/entries/event.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/events/event_columns.h"
#include "ui/events/event_icons.h"
#include "ui/events/events_tree_builder.h"
#include "ui/events/events_tree_view.h"

namespace dalvo::bench {
namespace {

constexpr int kEvents = 100000;

void Populate(TDataBase& db, ADate first, std::mt19937_64& random) {
  db.NewUndoStep(kUndoAdd);
  std::uniform_int_distribution<int> day(0, 364);
  std::uniform_int_distribution<int> kind(0, 9);
  for (int i = 0; i < kEvents; ++i) {
    auto event = std::make_unique<TEvent>();
    event->description = u"Event " + std::u16string(1, char16_t(u'A' + i % 26));
    event->day = event->secondDay = ADate(first.DayNumber() + day(random));
    const int k = kind(random);
    event->isTask = k < 4 ? 1 : 0;
    event->status = uint8_t(k % 3);
    event->priority = uint8_t(k % 5);
    db.AddEntry(std::move(event), TCoreDB::NewId());
  }
  db.DiscardUndoStep();
}

int Run() {
  TDataBase db;
  const ADate today = ADate::Today();
  const ADate first(today.DayNumber() - 182);
  const ADate last(today.DayNumber() + 182);
  std::mt19937_64 random(7);
  Populate(db, first, random);

  VTUtils::VTRowTree tree;
  TEventsTreeBuilder builder(tree, db);
  builder.Options.groupByDay = true;
  builder.Options.allDays = true;
  builder.Texts = TEventTexts::Localized();
  builder.EventIcons = &EventIconList();
  builder.PriorityIcons = &PriorityIconList();
  builder.StatusIcons = &StatusIconList();
  builder.CategoryIcons = &CategoryImageList();
  std::vector<Settings::TColumn> columns;
  for (int n : {0, 2, 3, 4, 5}) {
    Settings::TColumn column;
    column.Column = uint32_t(n);
    column.Order = int32_t(columns.size());
    column.Visible = true;
    column.Width = 120;
    column.Caption = EventColumnTitle(n);
    columns.push_back(column);
  }
  TEventsTreeView view(tree);
  view.SetupHeader(columns, 0);
  view.resize(1200, 800);
  view.show();
  QApplication::processEvents();

  TEvents events;
  TEventQuery query;
  query.result = &events;
  query.firstDay = first;
  query.lastDay = last;
  query.withOverdueTasks = true;
  const double queryMs = BestMilliseconds(3, [&] { db.GetEvents(query); });
  const double fillMs = BestMilliseconds(3, [&] {
    tree.Clear();
    builder.Fill(events, first, last, today, {});
    QApplication::processEvents();
  });
  const double refreshMs = BestMilliseconds(3, [&] {
    builder.Fill(events, first, last, today, {});
    QApplication::processEvents();
  });
  std::printf("events listed: %zu, rows: %zu\n", events.size(), tree.RowCount());
  const bool ok = PrintFigures({
      {"events list fill, 100 000 by day", fillMs, "ms", queryMs, 0},
      {"events list refresh in place", refreshMs, "ms", queryMs, 0},
  });
  return BenchExitStatus(ok);
}

}  // namespace
}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return dalvo::bench::Run();
}
