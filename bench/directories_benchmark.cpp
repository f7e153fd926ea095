// Measures the directories window on many directory items and prints each
// figure beside the floor it is compared with:
//   directories_benchmark
// - Opening the window on 20 000 payees that have no stored order yet (the
//   first open numbers and stores every one; best of three databases), and
//   opening it again, against copying the payees with their texts out of the
//   database (the least any tree of them needs).
// - One keystroke of a search that keeps a few payees, and clearing it.
// - The same first open and keystroke on 2 000 payees, ten times over
//   against 20 000: linear, not quadratic.
// Runs on the offscreen platform unless another one is asked for.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "db/file/database.h"
#include "session/session.h"
#include "ui/common/row_tree_view.h"
#include "ui/directories/form_types.h"
#include "ui/directories/frame_categories.h"

namespace dalvo::bench {

namespace {

// A database of count payees, a tenth of them with a child.
std::unique_ptr<TDataBase> Payees(size_t count) {
  auto db = std::make_unique<TDataBase>();
  db->NewUndoStep(kUndoAdd);
  std::vector<uint64_t> ids;
  for (size_t i = 0; i < count; ++i) {
    auto payee = std::make_unique<TCategory>();
    const bool child = i % 10 == 9;
    payee->parentId = child ? ids[i - 1] : TCategory::kRootPayees;
    payee->name = u"Payee " + std::u16string(QString::number(i).toStdU16String());
    payee->comment = u"Street " + std::u16string(QString::number(i % 977).toStdU16String());
    ids.push_back(db->AddEntry(std::move(payee), TCoreDB::NewId()));
  }
  db->DiscardUndoStep();
  return db;
}

struct TTimes {
  double firstOpen = 0;
  double secondOpen = 0;
  double keystroke = 0;
  double cleared = 0;
  double floor = 0;
};

double Open(TSession& session, QImage& image) {
  return BestMilliseconds(1, [&] {
    TFormTypes window(session, nullptr);
    window.resize(764, 426);
    window.Frame()->Init(nullptr, session);
    window.ShowDirectory(TCategory::kRootPayees);
    window.show();
    window.Frame()->Tree()->viewport()->render(&image);
    window.Frame()->Done();
  });
}

TTimes Measure(size_t count) {
  TTimes times;
  QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  // The first open of each of three databases, best of them.
  for (int run = 0; run < 3; ++run) {
    std::unique_ptr<TDataBase> fresh = Payees(count);
    TSession session(*fresh);
    const double first = Open(session, image);
    if (run == 0 || first < times.firstOpen) times.firstOpen = first;
  }
  std::unique_ptr<TDataBase> db = Payees(count);
  TSession session(*db);
  times.floor = BestMilliseconds(3, [&] {
    TCategories copies;
    db->GetCategoryList(copies, true);
  });
  Open(session, image);
  times.secondOpen = BestMilliseconds(3, [&] { Open(session, image); });

  TFormTypes window(session, nullptr);
  window.resize(764, 426);
  window.Frame()->Init(nullptr, session);
  window.ShowDirectory(TCategory::kRootPayees);
  window.show();
  QLineEdit* search = window.Frame()->SearchBox();
  // One keystroke each: a longer and a shorter search in turn.
  bool longer = true;
  times.keystroke = BestMilliseconds(4, [&] {
    search->setText(longer ? QStringLiteral("Payee 123") : QStringLiteral("Payee 12"));
    window.Frame()->Tree()->viewport()->render(&image);
    longer = !longer;
  });
  double cleared = 0;
  for (int run = 0; run < 3; ++run) {
    search->setText(QStringLiteral("Payee 1234"));
    const double once = BestMilliseconds(1, [&] {
      search->clear();
      window.Frame()->Tree()->viewport()->render(&image);
    });
    if (run == 0 || once < cleared) cleared = once;
  }
  times.cleared = cleared;
  window.Frame()->Done();
  return times;
}

}  // namespace

int Run() {
  const TTimes large = Measure(20000);
  const TTimes small = Measure(2000);
  std::vector<TFigure> figures;
  figures.push_back({"first open, 20k payees", large.firstOpen, "ms", large.floor, 0});
  figures.push_back({"second open, 20k payees", large.secondOpen, "ms", large.floor, 0});
  figures.push_back({"search keystroke, 20k payees", large.keystroke, "ms", large.floor, 0});
  figures.push_back({"search cleared, 20k payees", large.cleared, "ms", large.floor, 0});
  figures.push_back(
      {"first open 20k against 2k payees", large.firstOpen, "ms", small.firstOpen * 10, 2.5});
  figures.push_back(
      {"keystroke 20k against 2k payees", large.keystroke, "ms", small.keystroke * 10, 2.5});
  return BenchExitStatus(PrintFigures(figures));
}

}  // namespace dalvo::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return dalvo::bench::Run();
}
