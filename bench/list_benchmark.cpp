// Measures the list infrastructure and prints each figure beside the floor
// it is compared with:
//   list_benchmark
// - A refresh of a flat list of 100 000 rows after one entry came and one
//   went, in a shown view, against filling the same cells into plain
//   records (the builder's own work); and the same refresh of 10 000 rows
//   against a tenth of it, which shows that the refresh is linear.
// - A repaint of a view of 1 000 000 rows scrolled to the middle against a
//   repaint of a view of 100 rows: painting touches the visible rows only.
//   The cells painted are counted as well.
// Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/bench_figures.h"
#include "services/settings_column.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/row_delegate.h"
#include "ui/common/row_tree.h"
#include "ui/common/row_tree_view.h"

namespace dalvo::bench {

namespace {

using namespace VTUtils;

struct TEntry {
  uint64_t id;
  int32_t day;
  double amount;
  int payee;
};

std::vector<Settings::TColumn> ListColumns() {
  std::vector<Settings::TColumn> columns;
  const struct {
    uint32_t number;
    int32_t width;
    bool right;
  } shapes[] = {{0, 220, false}, {2, 90, false}, {3, 100, true}, {6, 160, false}};
  for (const auto& shape : shapes) {
    Settings::TColumn column;
    column.Column = shape.number;
    column.Visible = true;
    column.Width = shape.width;
    column.RightAligned = shape.right;
    column.Caption = QStringLiteral("Column %1").arg(shape.number);
    columns.push_back(column);
  }
  return columns;
}

std::vector<TEntry> MakeEntries(size_t count, std::mt19937_64& random) {
  std::vector<TEntry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    entries[i] = {1700000000000000ull + i * 7919 + random() % 7919,
                  int32_t(19000 + random() % 1000),
                  double(int64_t(random() % 200000) - 100000) / 100.0, int(random() % 500)};
  }
  return entries;
}

// What a builder of the register does for one entry: its texts.
struct TTexts {
  QString name;
  QString date;
  QString amount;
  QString payee;
};

TTexts TextsOf(const TEntry& entry, const TAmountFormatter& amounts) {
  return {QStringLiteral("Entry %1").arg(entry.id % 100000), QString::number(entry.day),
          amounts.Format(entry.amount, false), QStringLiteral("Payee %1").arg(entry.payee)};
}

void Fill(VTRowTree& tree, const std::vector<TEntry>& entries, const TAmountFormatter& amounts) {
  tree.Refresh(
      [&] {
        for (const TEntry& entry : entries) {
          VTRow& row = tree.FindOrAddRow(tree.Root(), entry.id, rkEntry).Row;
          TTexts texts = TextsOf(entry, amounts);
          row.Amount = entry.amount;
          SetTextCell(row, 0, texts.name);
          SetTextCell(row, 2, texts.date);
          SetAmountCell(row, 3, entry.amount);
          SetTextCell(row, 3, texts.amount);
          SetTextCell(row, 6, texts.payee);
        }
      },
      nullptr);
}

// The least a refresh does: the builder's texts, stored in plain records.
double FloorMilliseconds(const std::vector<TEntry>& entries, const TAmountFormatter& amounts) {
  std::vector<TTexts> records(entries.size());
  return BestMilliseconds(3, [&] {
    for (size_t i = 0; i < entries.size(); ++i) records[i] = TextsOf(entries[i], amounts);
  });
}

// A refresh after one entry came and one went, with the view laid out
// again and painted, best of five.
double RefreshMilliseconds(size_t count, const TAmountFormatter& amounts, double* floor) {
  std::mt19937_64 random(count);
  std::vector<TEntry> entries = MakeEntries(count, random);
  VTRowTree tree;
  TRowTreeView view(tree);
  view.SetupHeader(ListColumns(), 3);
  view.resize(800, 600);
  view.show();
  Fill(tree, entries, amounts);
  QApplication::processEvents();
  if (floor) *floor = FloorMilliseconds(entries, amounts);
  QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  return BestMilliseconds(5, [&] {
    entries.erase(entries.begin() + long(random() % entries.size()));
    std::vector<TEntry> added = MakeEntries(1, random);
    entries.push_back(added.front());
    Fill(tree, entries, amounts);
    view.viewport()->render(&image);
  });
}

// A repaint of the viewport of a view of count rows, scrolled to the middle.
struct TPaint {
  double milliseconds;
  uint64_t cells;
  int visibleRows;
  uint64_t residentBytes;
};

TPaint PaintMilliseconds(size_t count, const TAmountFormatter& amounts) {
  std::mt19937_64 random(count);
  auto tree = std::make_unique<VTRowTree>();
  auto view = std::make_unique<TRowTreeView>(*tree);
  view->SetupHeader(ListColumns(), 3);
  view->resize(800, 600);
  view->show();
  Fill(*tree, MakeEntries(count, random), amounts);
  view->scrollTo(view->IndexOf(&tree->Root().Child(int(count / 2))),
                 QAbstractItemView::PositionAtTop);
  QImage image(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  view->viewport()->render(&image);  // lays the view out once
  TPaint paint{};
  paint.milliseconds = BestMilliseconds(5, [&] {
    view->RowDelegate().ResetPaintedCells();
    view->viewport()->render(&image);
  });
  paint.cells = view->RowDelegate().PaintedCells();
  paint.visibleRows = view->viewport()->height() / view->RowDelegate().RowHeight(view->font()) + 1;
  paint.residentBytes = ResidentBytes();
  return paint;
}

}  // namespace

int Run() {
  const TAmountFormatter amounts{Settings::TFormatSettings{}};
  std::vector<TFigure> figures;

  double floor100k = 0;
  const double refresh100k = RefreshMilliseconds(100000, amounts, &floor100k);
  figures.push_back({"refresh 100k rows after a change", refresh100k, "ms", floor100k, 4});
  const double refresh10k = RefreshMilliseconds(10000, amounts, nullptr);
  figures.push_back({"refresh 100k against 10k rows", refresh100k, "ms", refresh10k * 10, 2});

  const TPaint small = PaintMilliseconds(100, amounts);
  const TPaint large = PaintMilliseconds(1000000, amounts);
  figures.push_back(
      {"repaint of 1M rows, scrolled", large.milliseconds, "ms", small.milliseconds, 3});
  figures.push_back({"cells painted of 1M rows", double(large.cells), "cells",
                     double(large.visibleRows * int(ListColumns().size())), 1.01});
  figures.push_back(
      {"resident memory with 1M rows", double(large.residentBytes) / 1048576.0, "MiB", 0, 0});
  return BenchExitStatus(PrintFigures(figures));
}

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return dalvo::bench::Run();
}
